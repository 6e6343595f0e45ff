#pragma once

// The shipped game in a test: its content from the data folder and the start-up scene run, then
// rides loaded as the level select loads them.

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"

namespace scenetest {

inline void Boot(engine::Engine& engine) {
    scenes::RegisterContent(NITRO_DATA_DIR);
    engine.LoadSceneNow(scenes::kStartupScene);
    engine.RunFrame(0);
}

// The ride scene of that level, built (the load happens at the end of the frame).
inline void LoadRide(engine::Engine& engine, int level) {
    using G = game::GlobalValuesManager;
    G::isBattle = false;
    G::isFinish = false;
    G::currentLevel = level;
    engine::Prefs::SetInt("CurrentLevel", level);
    engine.LoadScene(scenes::kRideScene);
    engine.RunFrame(0);
}

}  // namespace scenetest
