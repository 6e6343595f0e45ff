/*
 * Runs the countdown of the revive offer and leads on to the loss screen. FixedUpdate drains the
 * clock image once per number, while Update watches the text for "0". Close and the end of the
 * countdown both set isStop, hide the panel and go through ShowLoss, which chooses the screen by
 * battle mode. OnEnable puts the countdown back to its start, so the panel can be offered again.
 */
#include "game/flow/RevivePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/ScreenShot.h"
#include "game/frontend/ScreenParts.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "game/track/markers/BattleLossScreen.h"

namespace game {

using G = GlobalValuesManager;

void RevivePanel::Awake() {
    // Battles take no crash picture, so screenShot is left unset for them.
    if (G::isBattle) return;
    if (engine::GameObject* camera = engine::GameObject::Find("ScreenShotCamera"))
        screenShot = camera->GetComponent<ScreenShot>();
}

void RevivePanel::OnEnable() {
    G::isSpeedUp = false;
    G::isOverTime = false;
    if (!G::isBattle && screenShot) screenShot->TakeScreenShot();
    isStop = false;
    timenumber = kCountdownStart;
    if (clockMaskImg) clockMaskImg->SetFillAmount(1);
    ShowNumber();
    if (MusicManager* sound = MusicManager::instance) sound->PlayHeartbeat();
    Invoke("HideRedLight", kRedLightSeconds, [this] {
        if (RedLightGo && RedLightGo->activeSelf()) RedLightGo->SetActive(false);
    });
    if (bk) screens::SlideIn(*bk);
}

void RevivePanel::ShowNumber() {
    if (timertxt) timertxt->text = std::to_string(timenumber);
}

void RevivePanel::FixedUpdate() {
    if (isStop || !clockMaskImg) return;
    // The fill doubles as a one-second clock: at 0.02 s a call it goes from 1 to 0 in about 50
    // calls, and then the number drops by one.
    clockMaskImg->SetFillAmount(clockMaskImg->fillAmount() - engine::Time::DeltaTime());
    if (clockMaskImg->fillAmount() > 0) return;
    clockMaskImg->SetFillAmount(1);
    timenumber -= 1;
    ShowNumber();
    FlashRedLight();
}

void RevivePanel::FlashRedLight() {
    SetShown(RedLightGo, true);
    Invoke("HideRedLight", kRedLightSeconds, [this] { SetShown(RedLightGo, false); });
}

void RevivePanel::Update() {
    // The shown text decides, so a change to how ShowNumber writes the number, say "00", would
    // keep the countdown from ending here.
    if (isStop || !timertxt || timertxt->text != "0") return;
    isStop = true;
    if (MusicManager* sound = MusicManager::instance) sound->PauseHeatbeat();
    gameObject().SetActive(false);
    G::isOverPanelShow = false;
    ShowLoss();
}

void RevivePanel::Close() {
    // Keeps Update from reaching ShowLoss a second time for the same offer.
    isStop = true;
    if (MusicManager* sound = MusicManager::instance) {
        sound->PauseHeatbeat();
        sound->PlayClickSound();
    }
    gameObject().SetActive(false);
    ShowLoss();
}

void RevivePanel::ShowLoss() {
    if (G::isBattle) {
        // The battle's result screen says "unfinished": the player never reached the finish.
        auto* screen = failPanel ? failPanel->GetComponent<BattleLossScreen>() : nullptr;
        if (screen) {
            screen->Show(true);
        } else {
            // A panel without a BattleLossScreen is simply switched on.
            SetShown(failPanel, true);
        }
        // A battle ends here even when failPanel is unset, so gameOverPanel never follows one.
        return;
    }
    if (gameOverPanel) gameOverPanel->Show();
}

}  // namespace game
