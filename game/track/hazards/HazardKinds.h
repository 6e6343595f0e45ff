#pragma once

// The hazards a level file places: chasers, water, trains, the wooden bridge and the opening props.
// Paths and end points are written in level coordinates, the same as the objects' positions.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/state/LevelObjectKinds.h"

namespace game {

inline constexpr std::string_view kChaserKind = "chaser";
inline constexpr std::string_view kWaterKind = "water";
inline constexpr std::string_view kTrainKind = "train";
inline constexpr std::string_view kBridgeKind = "bridge";
inline constexpr std::string_view kOpeningBallKind = "opening_ball";
inline constexpr std::string_view kFlyingBikeKind = "flying_bike";
inline constexpr std::string_view kBrokenBikeKind = "broken_bike";
inline constexpr std::string_view kChaseWarningKind = "chase_warning";

inline constexpr int kChaserSegments = 5;

// A chaser spawner and its ball or orangutan.
struct ChaserSettings {
    bool orangutan = false;
    // Up to five segments; the chain stops at the first empty one.
    std::array<std::vector<engine::Vec3>, kChaserSegments> segments;
    // Seconds per segment; 0 derives the time from the segment's length.
    std::array<float, kChaserSegments> times{};
    float speed = 12;        // m/s: the orangutan's pace where a segment has no time
    std::string checkpoint;  // name of the chase_end that closes the stretch; "" for none
    bool high = false;       // launches only while the rider is below the spawner
    float radius = 1.2f;     // m, the ball
};

// A river or a waterfall: the water's surface starts at the object's position and runs right.
struct WaterSettings {
    float width = 8;  // m
    float depth = 2;  // m below the surface
    bool waterfall = false;
    float fall = 6;  // m the waterfall drops onto the surface at its left end
};

struct TrainSettings {
    std::vector<engine::Vec3> path;
    std::vector<engine::Vec3> path2;  // may be empty
    float time = 6;                   // s along path
    float time2 = 4;                  // s along path2
    int cars = 2;                     // wagons behind the engine
    bool active = true;               // false: waits for a checkpoint to send it
};

// Planks hung from the object's position to a point `length` to the right and `rise` higher.
struct BridgeSettings {
    float length = 10;  // m
    float rise = 0;     // m, negative for a bridge that ends lower
    int planks = 0;     // 0: as many as fit the plank size
};

// A prop that runs once along a path: the opening ball, and the flying bike with the orangutan's
// opening run after it.
struct OpeningRunSettings {
    std::vector<engine::Vec3> path;
    float time = 3;                     // s
    std::vector<engine::Vec3> runPath;  // flying bike: the orangutan's run; may be empty
    float runTime = 3;                  // s
    float radius = 1.2f;                // m, the opening ball
};

// Shared by the validators and the builders so both read the same settings.
ChaserSettings ReadChaserSettings(const SettingsReader& settings);
WaterSettings ReadWaterSettings(const SettingsReader& settings);
TrainSettings ReadTrainSettings(const SettingsReader& settings);
BridgeSettings ReadBridgeSettings(const SettingsReader& settings);
OpeningRunSettings ReadOpeningRunSettings(const SettingsReader& settings, bool flyingBike);

void RegisterHazardKinds(LevelObjectKinds& kinds);

}  // namespace game
