#include "game/flow/LoseAni.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/ScreenShot.h"
#include "game/replay/RideWatch.h"

namespace game {

void LoseAni::OnEnable() {
    if (failImg) {
        failImg->SetAlpha(0);
        engine::Tweens::Fade(*failImg, 1, kFadeInSeconds);
    }
    Invoke("ShowRevive", kFadeInSeconds + kHoldSeconds, [this] { ShowRevive(); });
}

void LoseAni::ShowRevive() {
    // A watched run is over where it was: no revive, straight to its loss screen.
    if (!revivePanel || RideWatch::Watching()) {
        // The revive offer takes the crash picture; without it the picture is taken here.
        if (revivePanel) TakeCrashPicture();
        Close();
        return;
    }
    if (failImg) engine::Tweens::Fade(*failImg, 0, kFadeOutSeconds);
    Invoke("Hide", kFadeOutSeconds, [this] { gameObject().SetActive(false); });
    revivePanel->SetActive(true);
}

void LoseAni::TakeCrashPicture() {
    engine::GameObject* camera = engine::GameObject::Find("ScreenShotCamera");
    if (auto* shot = camera ? camera->GetComponent<ScreenShot>() : nullptr) shot->TakeScreenShot();
}

void LoseAni::Close() {
    CancelInvoke();
    if (failImg) engine::Tweens::Fade(*failImg, 0, kFadeOutSeconds);
    gameObject().SetActive(false);
    if (gameOverPanel) gameOverPanel->Show();
}

}  // namespace game
