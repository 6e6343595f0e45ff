/*
 * Plays out a win: sound, banner, fireworks and a picture first, then one of three end screens
 * after a delay. Awake schedules the scene lookups for a second after creation, and Show repeats
 * them if either result is still unset. The battle flag and current level are global and are read
 * again when the delayed call runs, so they must still describe this win at that moment.
 */
#include "game/flow/WinAni.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/MusicManager.h"
#include "game/flow/ScreenShot.h"
#include "game/frontend/FinishPanel.h"
#include "game/frontend/FireworksMgr.h"
#include "game/frontend/RewardBands.h"
#include "game/state/DornTools.h"
#include "game/state/GlobalValuesManager.h"

namespace game {

using G = GlobalValuesManager;

void WinAni::Awake() {
    if (G::isBattle) return;
    engine::Handle<WinAni> self(this);
    // This timer is not one of the component's own Invoke calls, so the callback holds a handle
    // and does nothing if the component is gone by then.
    DornTools::DelayTo(
        [self] {
            if (self) self->Init();
        },
        kInitDelay);
}

void WinAni::Init() {
    if (engine::GameObject* camera = engine::GameObject::Find(kScreenShotCamera))
        screenShot = camera->GetComponent<ScreenShot>();
    engine::GameObject* finish = engine::GameObject::Find(kFinishName);
    engine::Transform* fireworks = finish ? finish->transform().Find("Fireworks") : nullptr;
    // A missing finish line or child gives null here; Show tests for it, and the win goes on
    // without fireworks.
    fireworksMgr = fireworks ? fireworks->gameObject().GetComponent<FireworksMgr>() : nullptr;
}

void WinAni::Show() {
    if (!G::isBattle) {
        // A win in the first second, before Init ran, still gets its picture and fireworks.
        if (!screenShot || !fireworksMgr) Init();
        Invoke("TakeShot", kShotDelay, [this] { TakeShot(); });
        if (fireworksMgr) fireworksMgr->LetOffFireworks();
    }
    if (MusicManager* sound = MusicManager::instance) sound->PlaySound(MusicManager::kWin, false, 1);
    if (bk) {
        bk->SetActive(true);
        engine::Tweens::LocalMove(bk->transform(), {1, 0, 0}, kBannerSeconds).SetEase(engine::Ease::OutBack);
    }
    Invoke("ShowFinishPanel", kRewardDelay, [this] { ShowFinishPanel(); });
}

void WinAni::TakeShot() {
    if (screenShot) screenShot->TakeScreenShot();
}

void WinAni::ShowFinishPanel() {
    if (losePanel) losePanel->SetActive(false);
    if (bk) bk->SetActive(false);
    if (G::isBattle) {
        // The battle prize screen (PrizePanel.Show) comes with battle mode.
        if (prizePanel) prizePanel->SetActive(true);
        return;
    }
    if (RewardBands::IsBandEnd(G::currentLevel)) {
        // The dereference relies on BikeOfLevel having a value for every level that IsBandEnd
        // accepts.
        const int bike = *RewardBands::BikeOfLevel(G::currentLevel);
        if (!RewardBands::Owned(bike) && LevelRewardPanel) {
            // The bike is given before its screen is activated. With the bike already owned, or no
            // panel wired, control falls through to the ordinary finish screen.
            Get(bike);
            LevelRewardPanel->SetActive(true);
            return;
        }
    }
    if (finishPanel) finishPanel->Show();
}

void WinAni::Get(int skinIndex) { RewardBands::GiveBike(skinIndex); }

}  // namespace game
