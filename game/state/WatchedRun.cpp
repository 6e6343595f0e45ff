#include "game/state/WatchedRun.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/storage/Prefs.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"

namespace game {

bool WatchedRun::offered = false;
bool WatchedRun::doubled = false;

namespace {

[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&WatchedRun::Reset);

}  // namespace

bool WatchedRun::Watching() { return engine::FindObjectOfType<WatchedRide>(true) != nullptr; }

void WatchedRun::Reset() { offered = doubled = false; }

void WatchedRide::Update() {
    // Once the result screen is coming, BACK has nothing left to skip.
    if (GlobalValuesManager::isOverPanelShow) {
        hurry = false;
        SetShown(backButton, false);
        // The watch leaves the progress as it found it (the run's first win may have stored the next level).
        if (storedLevel) engine::Prefs::SetInt("CurrentLevel", *storedLevel);
        storedLevel.reset();
    }
}

}  // namespace game
