#include "game/frontend/MainCameraListMgr.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "game/frontend/ScrollRectSnapController.h"
#include "game/state/ScreenFlowHelpers.h"

namespace game {

void MainCameraListMgr::Start() {
    guideCount = static_cast<int>(skinCameras.size());
    if (selectScrollController) currentScene = selectScrollController->currentCharacter;
}

void MainCameraListMgr::Update() {
    if (!selectScrollController) return;
    currentScene = selectScrollController->currentCharacter;
    // Both neighbours alike: a display switched off shows nothing (no picture of it is kept), so
    // the item after the selected one needs its display as much as the one before.
    for (int i = 0; i < guideCount; ++i)
        SetShown(skinCameras[static_cast<size_t>(i)], std::abs(i - currentScene) <= neighbours);
}

}  // namespace game
