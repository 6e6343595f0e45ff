#pragma once

#include "engine/core/Engine.h"
#include "scenes/Scenes.h"

namespace bench {

// The game as the executable boots it, up to the start-up scene: an engine of its own.
struct BootedGame {
    BootedGame() {
        scenes::RegisterContent(NITRO_DATA_DIR);
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
    }
    engine::Engine engine;
};

}  // namespace bench
