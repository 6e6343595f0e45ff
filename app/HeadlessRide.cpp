#include "app/HeadlessRide.h"

#include <chrono>
#include <cstdio>

#include "app/ScriptedRide.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/controls/Autopilot.h"
#include "game/level/BikeSpawnPosition.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/RiderLookup.h"
#include "scenes/Scenes.h"

namespace app {
namespace {

using G = game::GlobalValuesManager;

const char* RideResult() {
    if (G::isFinish) return "finished";
    if (G::isGameOver) return "crashed";
    if (G::isOverTime) return "timed-out";
    return "riding";
}

// Distance along the level: the player's bike, else the spawn point when no rider came.
float BikeDistance() {
    engine::GameObject* rider = game::riders::PlayerUnit();
    if (rider) {
        engine::Transform* bike = rider->transform().Find("Bike");
        return (bike ? bike->position() : rider->transform().position()).x;
    }
    if (auto* spawn = engine::FindObjectOfType<game::BikeSpawnPosition>()) return spawn->transform().position().x;
    return 0;
}

}  // namespace

RideSummary RunHeadlessRide(engine::Engine& engine, const Options& options) {
    G::isBattle = false;
    // A new ride, as the next-level and restart buttons start one: the last one's win is over.
    G::isFinish = false;
    G::currentLevel = G::ClampLevel(options.level);
    engine::Prefs::SetInt("CurrentLevel", G::currentLevel);
    engine.LoadScene(scenes::kRideScene);
    engine.RunFrame(0);  // the load happens at the end of this frame

    if (!options.idle) game::Autopilot::Attach();

    double start = engine.time().time;
    const int frames = ScriptedRideFrames(options, G::currentLevel);
    const auto wallStart = std::chrono::steady_clock::now();
    long ran = 0;
    while (ran < frames) {
        engine.RunFrame(options.frameTime);
        ++ran;
        if (RideEnded()) break;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
    return {G::currentLevel, RideResult(), static_cast<float>(engine.time().time - start), BikeDistance(), ran,
            wall.count()};
}

std::string FormatSummary(const RideSummary& s) {
    char line[160];
    std::snprintf(line, sizeof line, "ride: level=%d result=%s time=%.2f x=%.2f", s.level, s.result.c_str(), s.time,
                  s.x);
    return line;
}

}  // namespace app
