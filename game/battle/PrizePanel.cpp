/*
 * Runs the result screen of a won battle and pays its coins. Show reads the player's place from
 * the finish order, dresses the podium, fixes the total in sumCoin and starts the count-up, which
 * only animates texts. The coins move later, through DoubleCoin or through PayOnLeaving, which
 * both exit buttons call. The paid flag is shared by these paths, so whichever comes first settles
 * the prize.
 */
#include "game/battle/PrizePanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/battle/AIMatchDifficultyMgr.h"
#include "game/battle/BattleReports.h"
#include "game/battle/PrizePlatformMsg.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/frontend/ScreenParts.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"
#include "game/track/markers/Finish.h"
#include "services/analytics/QmGameAnalytics.h"

namespace game {

using G = GlobalValuesManager;

namespace {

constexpr int kBannerLocation = 6;
constexpr int kHiddenCustomAds[] = {10, 11};
constexpr int kPlaceRewards[] = {200, 150, 100};

MusicManager* Sound() { return MusicManager::instance; }

}  // namespace

// The clamp keeps the index within the table, so place 5 earns the third place's 100. These
// rewards plus kTimeBonus must add up to TotalFor: for place 2, 150 + 100 = 250 = 300 - 50. Change
// them together, or the shown parts stop matching the sum.
int PrizePanel::PlaceReward(int place) { return kPlaceRewards[std::clamp(place, 1, 3) - 1]; }

void PrizePanel::Start() { FindPodium(); }

// Called from both Start and Show, so Show doesn't depend on Start having run. Once found, the
// podium is not searched for again.
void PrizePanel::FindPodium() {
    if (prizePlatformMsg) return;
    if (engine::GameObject* podium = engine::GameObject::Find(PrizePlatformMsg::kObjectName))
        prizePlatformMsg = podium->GetComponent<PrizePlatformMsg>();
}

// The win animation opens the screen by showing it.
void PrizePanel::OnEnable() {
    if (!shown_) Show();
}

void PrizePanel::Show() {
    // Set before SetActive, because activating the object can call OnEnable, which would otherwise
    // run Show a second time.
    shown_ = true;
    gameObject().SetActive(true);
    G::isOverPanelShow = false;
    SetShown(mask, true);
    if (MusicManager* sound = Sound()) sound->PlayCheerSound();
    ShowAd();
    SetShown(backBtn, true);
    if (engine::GameObject* line = engine::GameObject::Find(Finish::kObjectName)) finish = line->GetComponent<Finish>();

    if (finish) {
        const auto& order = finish->finalRankList;
        auto it = std::find(order.begin(), order.end(), Finish::kPlayerKey);
        if (it != order.end()) ranking = static_cast<int>(it - order.begin()) + 1;
    }
    // Opened for a won race only; anything else is shown as the last prize place.
    ranking = std::clamp(ranking, 1, 3);
    AIMatchDifficultyMgr::Record(ranking != 1);
    const std::string place = std::to_string(ranking);
    if (G::isEnglish) {
        numberImgPicture = kPlacePictures + place;
        if (numberTxt) numberTxt->text = place;
    } else if (ranktxtCN) {
        ranktxtCN->text = "第" + place + "名";
    }
    // The clamp above keeps this index in 0..2, one spotlight per prize place.
    SetShown(spotLight[static_cast<std::size_t>(ranking - 1)], true);
    FindPodium();
    if (prizePlatformMsg) prizePlatformMsg->ChangeSkin();
    if (bk) screens::SlideIn(*bk, kSlideSeconds);
    if (MusicManager* sound = Sound()) sound->PauseCountingSound();
    // Must be set before the coroutine and before either payment, as all of them read it.
    sumCoin = TotalFor(ranking);
    StartCoroutine(CalReward());
}

// With the default countTime of 0.5 s, the place reward starts counting at 1 s, the time bonus at
// 1.5 s and the total at 2 s.
engine::Routine PrizePanel::CalReward() {
    for (const auto& text : {paiMingtxt, timetxt, sumtxt})
        if (text) text->text = "0";
    co_await engine::WaitForSeconds(kFirstWait);
    frontend::CountUp(paiMingtxt, PlaceReward(ranking), countTime, Token());
    co_await engine::WaitForSeconds(countTime);
    frontend::CountUp(timetxt, kTimeBonus, countTime, Token());
    co_await engine::WaitForSeconds(countTime);
    frontend::CountUp(sumtxt, sumCoin, countTime, Token());
}

void PrizePanel::ShowAd() {
    WithAds("prize banner", [](services::QmAdManager& ads) { ads.showBannerAd(kBannerLocation); });
    const int level = BattleAnalyticsLevel();
    services::ServiceCall("battle win report", [level] { services::QmGameAnalytics::GameWin(level, "对战："); });
}

void PrizePanel::HideAd() { HideCustomAds("hide prize ads", kHiddenCustomAds); }

void PrizePanel::DoubleCoin() {
    if (MusicManager* sound = Sound()) sound->PlayClickSound();
    // Paid once: after a doubling (or after leaving) there is nothing left to double.
    if (paid) return;
    // The video's answer comes later, when the panel may be gone, so the callback holds a handle
    // and tests it first.
    engine::Handle<PrizePanel> self(this);
    RequestRewardVideo(
        "prize double video",
        [self] {
            // Checked again because the player may have left, and been paid the single total,
            // while the video was pending.
            if (!self || self->paid) return;
            self->paid = self->isReward = true;
            // Second place has a sumCoin of 250 and gets 500 here. As paid is already set,
            // PayOnLeaving then adds nothing.
            if (G::instance) G::instance->AddCoin(2 * self->sumCoin);
            SetShown(self->doubleBtn, false);
            ShowMessage(self->watchVideoSuccessMsg,
                        RewardVideoSuccessMessage(RewardVideoUse::PrizeDouble, 2 * self->sumCoin));
        },
        RewardVideoFailureOn(self, RewardVideoFailureLog::Quiet), Token());
}

void PrizePanel::PayOnLeaving() {
    if (paid) return;
    paid = true;
    if (G::instance) G::instance->AddCoin(sumCoin);
}

void PrizePanel::HomeBtnClick() {
    if (MusicManager* sound = Sound()) {
        sound->MuteCheerSound();
        sound->PlayClickSound();
    }
    // Pays before the scene change below, which leaves this screen.
    PayOnLeaving();
    G::isOverPanelShow = G::isBattle = G::isSpeedUp = G::isCanSpawnSnowBall = false;
    engine::Time::SetTimeScale(1);
    if (MusicManager* sound = Sound()) sound->RefreshEngineSound();
    engine::Engine::Current().LoadScene(kFrontEndSceneName);
}

// Pays like HomeBtnClick but loads no scene and leaves isBattle set, since the match panel opens
// for another battle.
void PrizePanel::ReMatch() {
    if (MusicManager* sound = Sound()) {
        sound->MuteCheerSound();
        sound->PlayClickSound();
    }
    PayOnLeaving();
    G::isOverPanelShow = false;
    SetShown(GameMatchPanel, true);
}

}  // namespace game
