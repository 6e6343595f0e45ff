/*
 * Gives away the band's bike as soon as the panel is enabled, then fills its picture and passes on
 * to finishPanel. OnEnable looks the bike up from the current level and keeps it in skinIndex,
 * which the pictures and GiveBand both use. It then calls Get, which gives the bike and sets the
 * timer for NoThanks, while Update moves the fill up to EndFillAmount. The video path gives the
 * same bike, but opens finishPanel from its own success callback.
 */
#include "game/frontend/LevelRewardPanel.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/art/ScreenArt.h"
#include "game/audio/MusicManager.h"
#include "game/frontend/FinishPanel.h"
#include "game/frontend/RewardBands.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelGuideEvent.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/core/ServiceCall.h"

namespace game {

using G = GlobalValuesManager;

void LevelRewardPanel::OnEnable() {
    if (G::isEnglish) {
        SetShown(titleCN, false);
    } else {
        ShowAd();
        SetShown(title, false);
    }
    currentPassLevel = G::currentLevel;
    // On a level without a band bike none of this runs: nothing is given, no timer starts and the
    // panel stays up until something else closes it.
    if (const std::optional<int> bike = RewardBands::BikeOfLevel(currentPassLevel)) {
        skinIndex = *bike;
        for (ScreenArt* picture : {SkinLight.Get(), SkinDrak.Get()}) {
            if (picture) picture->bikeId = skinIndex;
        }
        // From 0.8 to 1 at 0.2 per second takes about 1 s, so the picture stands full for the last
        // 2 of the 3 s before the hand-over.
        if (SkinLight) SkinLight->fillAmount = kStartFill;
        EndFillAmount = 1;
        SetShown(VideoBtn, false);
        SetShown(GetSpine, true);
        SetShown(title, false);
        SetShown(titleCN, false);
        SetShown(G::isEnglish ? unlockTitle : unlockTitleCN, true);
        SetShown(G::isEnglish ? unlockTitleCN : unlockTitle, false);
        Get();
    }
    engine::Log::Info("level reward show");
}

void LevelRewardPanel::ShowAd() {
    services::ServiceCall("reward bike interstitial", [] {
        if (!services::QmUtils::getConfigBooleanValue("isInterstitial_Rewards", false) || G::isEnglish) return;
        if (!services::QmUtils::adManager) throw std::runtime_error("no ad manager");
        services::QmUtils::adManager->showIntersititialAd(services::QmAdLocation::Skin);
    });
}

void LevelRewardPanel::Update() {
    if (SkinLight && SkinLight->fillAmount < EndFillAmount) {
        SkinLight->fillAmount = std::min(1.0f, SkinLight->fillAmount + kProgressPerSecond * engine::Time::DeltaTime());
    }
}

void LevelRewardPanel::GiveBand() { RewardBands::GiveBike(skinIndex); }

void LevelRewardPanel::Get() {
    GiveBand();
    Invoke("NoThanks", kHandOverSeconds, [this] { NoThanks(); });
}

void LevelRewardPanel::NoThanks() {
    // When this is called before the timer ends, the pending call must go, or it would run the
    // hand-over a second time.
    CancelInvoke("NoThanks");
    gameObject().SetActive(false);
    if (finishPanel) finishPanel->Show();
}

void LevelRewardPanel::WatchVideoToUnlockSkin() {
    if (MusicManager* sound = MusicManager::instance) sound->PlayClickSound();
    ReportLevelGuideEvent("新摩托车进度弹窗-点击-ACQUIRE");
    // The video's answer can come after the panel is gone, so the callback holds a handle and
    // checks it instead of using this.
    engine::Handle<LevelRewardPanel> self(this);
    RequestRewardVideo(
        "reward bike screen video",
        [self] {
            if (!self) return;
            self->GiveBand();
            self->gameObject().SetActive(false);
            if (self->finishPanel) self->finishPanel->Show();
            ShowMessage(self->UnlockSuccesslMsg, RewardVideoSuccessMessage(RewardVideoUse::RewardBike));
        },
        RewardVideoFailureOn(self, RewardVideoFailureLog::Quiet), Token());
}

}  // namespace game
