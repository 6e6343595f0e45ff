/*
 * Reads the settings of the track's trigger objects and registers a check for each kind. A reader
 * sees only the object's own settings. Kinds that name trains or ground groups also get a second
 * check, which receives the whole level, reads the settings again and looks the names up. Small
 * helpers hold the key, default and limits of settings that several kinds share, so those kinds
 * cannot drift apart.
 */
#include "game/track/TrackObjectKinds.h"

#include <string>

#include "game/state/LevelFile.h"

namespace game {

namespace {

// Shared by the kinds with a trigger height, so a changed limit applies to them all.
float ReadHeight(const SettingsReader& settings) {
    return settings.Float("height", kTrackTriggerHeightDefault, kTrackTriggerHeightMin, kTrackTriggerHeightMax);
}

// The lowest size is 1, so zero and negative sizes are out of range.
int ReadYSize(const SettingsReader& settings) {
    return settings.Int("ySize", kSpecialReviveYSizeDefault, 1, kSpecialReviveYSizeMax);
}

// The empty default stands for a missing key, so a key with empty text is reported in the same
// way. Whether the group exists cannot be told here, as the reader has no level; CheckGroup does
// that.
std::string ReadGroup(const SettingsReader& settings, std::string_view key) {
    std::string group = settings.Text(key, "");
    if (group.empty()) settings.Fail(key, "missing; names a ground group of the level");
    return group;
}

// The key must be the one the group was read from, since the failure is reported against it.
void CheckGroup(const SettingsReader& settings, const LevelData& level, std::string_view key,
                const std::string& group) {
    if (!HasGroundGroup(level, group)) settings.Fail(key, "no ground chain of this level has the group '" + group + "'");
}

}  // namespace

FinishSettings ReadFinishSettings(const SettingsReader& settings) {
    FinishSettings out;
    out.height = ReadHeight(settings);
    return out;
}

RevivePointSettings ReadRevivePointSettings(const SettingsReader& settings) {
    RevivePointSettings out;
    out.resetZero = settings.Bool("resetZero", false);
    out.height = ReadHeight(settings);
    return out;
}

CheckPointTestSettings ReadCheckPointTestSettings(const SettingsReader& settings) {
    CheckPointTestSettings out;
    out.back = settings.Bool("back", false);
    out.height = ReadHeight(settings);
    // These are names only; the level check in RegisterTrackObjectKinds looks for the objects.
    out.trains = settings.Names("trains");
    return out;
}

SpecialReviveSettings ReadSpecialReviveSettings(const SettingsReader& settings) {
    SpecialReviveSettings out;
    out.ySize = ReadYSize(settings);
    // Unlike ySize, the point is read without a default, and only its x and y are kept.
    out.revive = settings.Point("revive").xy();
    return out;
}

PassedPointSettings ReadPassedPointSettings(const SettingsReader& settings) {
    PassedPointSettings out;
    out.ySize = ReadYSize(settings);
    return out;
}

ChaseEndSettings ReadChaseEndSettings(const SettingsReader& settings) {
    ChaseEndSettings out;
    out.height = ReadHeight(settings);
    return out;
}

// Both groups are required here, while ReadChangePointTwoSettings asks for hill alone.
ChangePointSettings ReadChangePointSettings(const SettingsReader& settings) {
    ChangePointSettings out;
    out.hill = ReadGroup(settings, "hill");
    out.po = ReadGroup(settings, "po");
    out.height = ReadHeight(settings);
    return out;
}

ChangePointTwoSettings ReadChangePointTwoSettings(const SettingsReader& settings) {
    ChangePointTwoSettings out;
    out.hill = ReadGroup(settings, "hill");
    out.height = ReadHeight(settings);
    return out;
}

// Each kind passes its reader as the check of its own settings. A new setting that names something
// in the level also needs a level check here, or a wrong name passes unnoticed.
void RegisterTrackObjectKinds(LevelObjectKinds& kinds) {
    kinds.Register(std::string(kFinishKind), [](const SettingsReader& s) { ReadFinishSettings(s); });
    kinds.Register(std::string(kRevivePointKind), [](const SettingsReader& s) { ReadRevivePointSettings(s); });
    // The third argument is left empty so that the level check can be given as the fourth.
    kinds.Register(
        std::string(kCheckPointKind), [](const SettingsReader& s) { ReadCheckPointTestSettings(s); }, {},
        [](const SettingsReader& s, const LevelData& level) {
            // Read again because the first check drops its result and the two share nothing.
            const std::vector<std::string> trains = ReadCheckPointTestSettings(s).trains;
            for (std::size_t i = 0; i < trains.size(); ++i) {
                if (!FindPlacedObject(level, trains[i])) {
                    // Thrown directly rather than through Fail, which takes only a key, so that
                    // the place can include the entry. Entries count from 0: a wrong second name
                    // adds "/1" to the place of trains. The first wrong name ends the check.
                    throw SettingsError(s.PlaceOf("trains") + "/" + std::to_string(i),
                                        "no object of this level is named '" + trains[i] + "'");
                }
            }
        });
    kinds.Register(std::string(kSpecialReviveKind), [](const SettingsReader& s) { ReadSpecialReviveSettings(s); });
    kinds.Register(std::string(kPassedPointKind), [](const SettingsReader& s) { ReadPassedPointSettings(s); });
    kinds.Register(std::string(kChaseEndKind), [](const SettingsReader& s) { ReadChaseEndSettings(s); });
    kinds.Register(
        std::string(kChangePointKind), [](const SettingsReader& s) { ReadChangePointSettings(s); }, {},
        [](const SettingsReader& s, const LevelData& level) {
            // Read once for both groups, each then checked under its own key.
            ChangePointSettings settings = ReadChangePointSettings(s);
            CheckGroup(s, level, "hill", settings.hill);
            CheckGroup(s, level, "po", settings.po);
        });
    kinds.Register(
        std::string(kChangePointTwoKind), [](const SettingsReader& s) { ReadChangePointTwoSettings(s); }, {},
        [](const SettingsReader& s, const LevelData& level) {
            // Only hill names a group in this kind, so the height needs nothing from the level.
            CheckGroup(s, level, "hill", ReadChangePointTwoSettings(s).hill);
        });
}

}  // namespace game
