/*
 * Registers the game's content, then loads scenes from it by name, which is why the content has to
 * come first.
 */
#include "tests/support/LaunchedGame.h"

#include "engine/storage/Prefs.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"

namespace support {

void InstallGameContent() { scenes::RegisterContent(NITRO_DATA_DIR); }

void LaunchedGame::Launch() {
    InstallGameContent();
    engine.LoadSceneNow(scenes::kStartupScene);
    engine.RunFrame(0);
}

void LaunchedGame::LoadRide() {
    engine.LoadScene(scenes::kRideScene);
    // A frame of zero length carries out the requested load without moving game time on.
    engine.RunFrame(0);
}

void LaunchedGame::Ride(int level) {
    // Both copies of the level are set before the ride scene loads.
    game::GlobalValuesManager::currentLevel = level;
    engine::Prefs::SetInt("CurrentLevel", level);
    LoadRide();
}

}  // namespace support
