/*
 * Checks that a level may be started and can be loaded, then resets the ride state and loads the
 * game scene. The checks come first, so a refused request changes neither the globals nor the
 * saved level.
 */
#include "game/level/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/storage/Prefs.h"
#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"

namespace game {

using G = GlobalValuesManager;

GameManager* GameManager::instance = nullptr;

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset([] { GameManager::instance = nullptr; });
}  // namespace

GameManager::~GameManager() {
    // Cleared only if it still points here, since a later GameManager may have replaced it in
    // Start.
    if (instance == this) instance = nullptr;
}

void GameManager::Awake() { engine::GameObject::DontDestroyOnLoad(gameObject()); }

void GameManager::Start() { instance = this; }

void GameManager::LoadScene(int levelnum) {
    // A missing entry counts as 1, so without saved progress only level 1 passes.
    if (engine::Prefs::GetInt("UnlockLevel", 1) < levelnum || levelnum < 1 || levelnum > G::PlayableLevelCount()) {
        engine::Log::Warn(engine::Log::Cat("level ", levelnum, " is locked"));
        return;
    }
    if (!G::levelConfig || !G::levelConfig->HasLevel(levelnum)) {
        engine::Log::Error(
            engine::Log::Cat("level ", levelnum, " is not available (its file is missing or did not load)"));
        return;
    }
    // Written before the scene load, so the new scene finds its level number already set.
    G::currentLevel = levelnum;
    engine::Prefs::SetInt("CurrentLevel", levelnum);
    G::isOverPanelShow = false;
    G::isSpeedUp = false;
    G::isCanSpawnSnowBall = false;
    if (MusicManager* audio = MusicManager::instance) audio->RefreshEngineSound();
    engine::Engine::Current().LoadScene("Game");
}

}  // namespace game
