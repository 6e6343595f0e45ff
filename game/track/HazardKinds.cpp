/*
 * Reads the settings of a level's hazards into typed structs, giving numbers a default and a
 * permitted range. RegisterHazardKinds uses the same readers as checks: it calls them and drops
 * the result, so only their complaints about bad settings count. A limit changed in a reader
 * therefore changes the check of that kind too.
 */
#include "game/track/HazardKinds.h"

#include <string>

namespace game {
namespace {

constexpr float kMaxSeconds = 600;
constexpr float kMaxSize = 500;  // m

// Segment 0 keeps the bare key and later ones are numbered from 2, so "path" gives path, path2,
// path3.
std::string Numbered(std::string_view key, int segment) {
    return segment == 0 ? std::string(key) : std::string(key) + std::to_string(segment + 1);
}

}  // namespace

ChaserSettings ReadChaserSettings(const SettingsReader& s) {
    ChaserSettings out;
    out.orangutan = s.Text("chaser", "ball", {"ball", "orangutan"}) == "orangutan";
    bool ended = false;
    for (int i = 0; i < kChaserSegments; ++i) {
        const std::string key = Numbered("path", i);
        // Only the first segment is asked for a point; the later ones may be empty, which ends the
        // chain.
        out.segments[i] = s.Points(key, i == 0 ? 1 : 0);
        // The time is read even for an empty segment, so a value out of range is still noticed
        // there.
        out.times[i] = s.Float(Numbered("time", i), 0, 0, kMaxSeconds);
        // The chain stops at the first empty segment, so a later one would never run.
        if (!out.segments[i].empty() && ended) s.Fail(key, "follows an empty segment and would never run");
        // Set after the test above, so the first gap itself is accepted. With path and path3
        // filled but path2 empty, segment 1 sets ended and segment 2 fails on path3.
        if (out.segments[i].empty()) ended = true;
    }
    // Passing the field as its own default keeps the struct's initial value when the key is
    // absent; the last two numbers are the lowest and highest value.
    out.speed = s.Float("speed", out.speed, 0.5f, 60);
    out.checkpoint = s.Text("checkpoint", "");
    out.high = s.Bool("high", false);
    out.radius = s.Float("radius", out.radius, 0.3f, 4);
    return out;
}

WaterSettings ReadWaterSettings(const SettingsReader& s) {
    WaterSettings out;
    out.width = s.Float("width", out.width, 0.5f, kMaxSize);
    out.depth = s.Float("depth", out.depth, 0.3f, 50);
    out.waterfall = s.Text("style", "river", {"river", "waterfall"}) == "waterfall";
    // Read for a river as well, so the range holds whatever the style.
    out.fall = s.Float("fall", out.fall, 1, 100);
    return out;
}

TrainSettings ReadTrainSettings(const SettingsReader& s) {
    TrainSettings out;
    out.path = s.Points("path", 1);
    out.path2 = s.Points("path2", 0);
    out.time = s.Float("time", out.time, 0.1f, kMaxSeconds);
    out.time2 = s.Float("time2", out.time2, 0.1f, kMaxSeconds);
    out.cars = s.Int("cars", out.cars, 0, 6);
    out.active = s.Bool("active", true);
    return out;
}

BridgeSettings ReadBridgeSettings(const SettingsReader& s) {
    BridgeSettings out;
    out.length = s.Float("length", out.length, 1, 60);
    out.rise = s.Float("rise", 0, -20, 20);
    out.planks = s.Int("planks", 0, 0, 200);
    return out;
}

// The flag decides which keys are read: runPath and runTime for the flying bike, radius otherwise.
// The fields of the other case keep the struct's defaults, so the caller must pass the flag that
// fits the kind.
OpeningRunSettings ReadOpeningRunSettings(const SettingsReader& s, bool flyingBike) {
    OpeningRunSettings out;
    out.path = s.Points("path", 1);
    out.time = s.Float("time", out.time, 0.1f, kMaxSeconds);
    if (flyingBike) {
        out.runPath = s.Points("runPath", 0);
        out.runTime = s.Float("runTime", out.runTime, 0.1f, kMaxSeconds);
    } else {
        out.radius = s.Float("radius", out.radius, 0.3f, 4);
    }
    return out;
}

void RegisterHazardKinds(LevelObjectKinds& kinds) {
    kinds.Register(std::string(kChaserKind), [](const SettingsReader& s) { ReadChaserSettings(s); });
    kinds.Register(std::string(kWaterKind), [](const SettingsReader& s) { ReadWaterSettings(s); });
    kinds.Register(std::string(kTrainKind), [](const SettingsReader& s) { ReadTrainSettings(s); });
    kinds.Register(std::string(kBridgeKind), [](const SettingsReader& s) { ReadBridgeSettings(s); });
    kinds.Register(std::string(kOpeningBallKind), [](const SettingsReader& s) { ReadOpeningRunSettings(s, false); });
    kinds.Register(std::string(kFlyingBikeKind), [](const SettingsReader& s) { ReadOpeningRunSettings(s, true); });
    // These two kinds are registered with an empty argument in place of a reader.
    kinds.Register(std::string(kBrokenBikeKind), {});
    kinds.Register(std::string(kChaseWarningKind), {});
}

}  // namespace game
