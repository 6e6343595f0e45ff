#pragma once

// The trigger objects a level places along its track: revive points, checkpoints, the chase end,
// the track-collider switches and the finish line. Their settings are documented in
// data/levels/README.md under "Object kinds".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/state/LevelObjectKinds.h"
#include "game/track/markers/TrackTriggerBox.h"

namespace game {

inline constexpr std::string_view kFinishKind = "finish";
inline constexpr std::string_view kRevivePointKind = "revive_point";
inline constexpr std::string_view kCheckPointKind = "check_point";
inline constexpr std::string_view kSpecialReviveKind = "special_revive";
inline constexpr std::string_view kPassedPointKind = "passed_point";
inline constexpr std::string_view kChaseEndKind = "chase_end";
inline constexpr std::string_view kChangePointKind = "change_point";
inline constexpr std::string_view kChangePointTwoKind = "change_point_two";

// The range of the "height" setting; see kTrackTriggerWidth.
inline constexpr float kTrackTriggerHeightMin = 0.5f;  // m
inline constexpr float kTrackTriggerHeightMax = 500;   // m
inline constexpr int kSpecialReviveYSizeMax = 500;     // m

struct FinishSettings {
    float height = kTrackTriggerHeightDefault;
};

struct RevivePointSettings {
    bool resetZero = false;  // crossing clears the revive point instead of setting it
    float height = kTrackTriggerHeightDefault;
};

struct CheckPointTestSettings {
    bool back = false;  // the camera turns to face backwards and a revive point is set here
    float height = kTrackTriggerHeightDefault;
    std::vector<std::string> trains;  // names of level objects shown again on a backward crossing
};

struct SpecialReviveSettings {
    int ySize = kYSizeTriggerDefault;
    engine::Vec2 revive;  // world position the bike is put back at
};

struct PassedPointSettings {
    int ySize = kYSizeTriggerDefault;
};

struct ChaseEndSettings {
    float height = kTrackTriggerHeightDefault;
};

// The names are ground groups of the level (the "group" of its ground chains).
struct ChangePointSettings {
    std::string hill;  // switched on at the crossing
    std::string po;    // switched on a moment later
    float height = kTrackTriggerHeightDefault;
};

struct ChangePointTwoSettings {
    std::string hill;  // switched off at every crossing
    float height = kTrackTriggerHeightDefault;
};

// Shared by the validators and the builders so both read the same settings.
FinishSettings ReadFinishSettings(const SettingsReader& settings);
RevivePointSettings ReadRevivePointSettings(const SettingsReader& settings);
CheckPointTestSettings ReadCheckPointTestSettings(const SettingsReader& settings);
SpecialReviveSettings ReadSpecialReviveSettings(const SettingsReader& settings);
PassedPointSettings ReadPassedPointSettings(const SettingsReader& settings);
ChaseEndSettings ReadChaseEndSettings(const SettingsReader& settings);
ChangePointSettings ReadChangePointSettings(const SettingsReader& settings);
ChangePointTwoSettings ReadChangePointTwoSettings(const SettingsReader& settings);

// Registers every track kind with its validator, its check against the rest of the level (ground
// groups and object names must exist) and its builder.
void RegisterTrackObjectKinds(LevelObjectKinds& kinds);

}  // namespace game
