/*
 * Runs the level-complete screen: it settles the award first and animates it afterwards. Show
 * prepares the visible parts, JiSuan works out and stores stars, coins and the next level in one
 * go, and the CalReward coroutine then only displays those results, so cutting it short loses
 * nothing. The video buttons act later through callbacks, which check a handle because the screen
 * may be gone. For a watched run, watched_ switches off the base payment and the win reports.
 */
#include "game/frontend/FinishPanel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/art/ScreenArt.h"
#include "game/audio/MusicManager.h"
#include "game/controls/RideTimeLimits.h"
#include "game/frontend/FrontEndCalls.h"
#include "game/frontend/RewardBands.h"
#include "game/frontend/ScreenParts.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelGuideEvent.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"
#include "game/state/WatchedRun.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/ads/QmAdParame.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/ServiceCall.h"

namespace game {

using engine::Log;
using engine::Prefs;
using G = GlobalValuesManager;

namespace {

constexpr const char* kTrySkinScene = "TrySkinScene";
constexpr const char* kTrySkinSceneLight = "TrySkinSceneLight";

MusicManager* Sound() { return MusicManager::instance; }

// The share of the way to the bike still to go.
std::string ToGo(int percent) {
    return G::isEnglish ? std::to_string(percent) + "% TO GO" : "还差" + std::to_string(percent) + "%";
}

}  // namespace

int FinishPanel::StarsFor(float secondsLeft) { return RideStars(secondsLeft); }

void FinishPanel::Show() {
    gameObject().SetActive(true);
    // Read first, because the button states, the reports and the payment in JiSuan below all
    // depend on it.
    watched_ = WatchedRun::Watching();
    SetShown(watchBtn, WatchedRun::offered && !G::isBattle);
    if (watched_) {
        // Doubled once for the run, whichever of its screens did it.
        isReward = WatchedRun::doubled;
        SetShown(doubleBtn, !isReward);
    }
    ShowAd();
    // The bike display of the skin trial, once per ride; the trial's screen finds it by name.
    if (!displayMade_) {
        displayMade_ = true;
        for (const char* display : {kTrySkinScene, kTrySkinSceneLight}) {
            // A display without a registered template is skipped, so either of the two may be
            // absent.
            if (engine::Resources::HasTemplate(display)) engine::Resources::Instantiate(display);
        }
    }
    SetShown(Mask, true);
    ShowRewardSkin();
    if (bk) screens::SlideIn(*bk, screens::kLongSlideSeconds);
    if (MusicManager* sound = Sound()) sound->PauseCountingSound();
    // JiSuan uses this as the key for the level's best stars, so it has to be set before that
    // call.
    starLevel = "StarLevel" + std::to_string(G::currentLevel);
    if (titletxt) {
        screens::SetBilingual(*titletxt, "LEVEL " + std::to_string(G::currentLevel) + " COMPLETE!",
                              "第" + std::to_string(G::currentLevel) + "关 完成！");
    }
    if (!watched_) ReportLevelGuideEvent("用户成功弹窗");
    // The balance before this win: the coins fly into it when they are counted.
    ShowBalance();
    // Must follow ShowBalance, since it may credit the coins at once, and precede CalReward, which
    // reads starCount and sumCoin.
    JiSuan();
    // Showing the screen again in the middle of a count stops the old coroutine; otherwise two
    // would write the same texts.
    if (counting_) StopCoroutine(counting_);
    counting_ = StartCoroutine(CalReward());
}

void FinishPanel::ShowAd() {
    WithAds("finish banner", [](services::QmAdManager& ads) { ads.showBannerAd(services::QmAdLocation::Over); });
    WithAds("finish icon ad", [](services::QmAdManager& ads) {
        ads.showNativeIconAd(services::QmAdParame(nullptr, services::QmAdParame::kUnset, kIconAdTop, kIconAdRight,
                                                  services::QmAdParame::kUnset));
    });
}

void FinishPanel::JiSuan() {
    starCount = StarsFor(G::remainTime);
    // One star gives 200 coins, two give 250 and three give 200 + 50 * 2 = 300.
    sumCoin = CoinsFor(starCount);
    // The stored value only rises: a best of 3 stays when this run earns 2.
    if (!Prefs::HasKey(starLevel) || Prefs::GetInt(starLevel, 0) < starCount) Prefs::SetInt(starLevel, starCount);
    // Only a win on the furthest open level opens another one; replaying an earlier level or
    // winning the last one opens nothing.
    if (G::unlockLevel == G::currentLevel && G::unlockLevel != G::maxLevel && G::instance) G::instance->UnlockLevel();
    // Credited now, not when the screen goes: what the player was shown survives a sudden end.
    if (!paid_ && G::instance) {
        // Nothing in this class clears paid_, so running JiSuan again on the same component
        // credits nothing more. It is set only when the manager exists, so a call without one does
        // not use up the payment.
        paid_ = true;
        // A watched run's coins were credited on its first screen.
        if (!watched_) G::instance->AddCoin(sumCoin);
    }
    const int level = G::AnalyticsLevel();
    if (!watched_) services::ServiceCall("win report", [level] { services::QmGameAnalytics::GameWin(level, ""); });
    Log::Info(Log::Cat("StarLevel", Prefs::GetInt(starLevel, 0)));
    G::hasJiSuanFinishPanelResult = true;
}

void FinishPanel::ShowStar(int index) {
    // A gap in the layout is logged and the count goes on, so one missing star does not hold up
    // the rest of the sequence.
    if (index < 0 || static_cast<size_t>(index) >= starList.size() || !starList[static_cast<size_t>(index)]) {
        Log::Error(Log::Cat("FinishPanel: no star ", index, " in the layout"));
        return;
    }
    starList[static_cast<size_t>(index)]->SetActive(true);
}

engine::Routine FinishPanel::CalReward() {
    // Clears what an earlier showing left behind before the first wait.
    for (const auto& star : starList) SetShown(star, false);
    for (const auto& text : {leveltxt, timetxt, sumtxt}) {
        if (text) text->text = "0";
    }
    co_await engine::WaitForSeconds(kFirstWait);
    for (int i = 0; i < starCount; ++i) {
        ShowStar(i);
        co_await engine::WaitForSeconds(starCountTime);
        if (MusicManager* sound = Sound()) sound->PlaySound(MusicManager::kStar, false, 1);
        // No pause follows the last star. With the default times, three stars take five waits of
        // 0.3 s, or 1.5 s, and the coins fly about 3.5 s after the start.
        if (i + 1 < starCount) co_await engine::WaitForSeconds(starCountTime);
    }
    frontend::CountUp(leveltxt, kLevelCoins, countTime, Token());
    // CountUp is not awaited, so a wait of the same length keeps the counts one after another.
    co_await engine::WaitForSeconds(countTime);
    // A single star earns no time bonus, so timetxt keeps the "0" written above.
    if (starCount > 1) {
        frontend::CountUp(timetxt, sumCoin - kLevelCoins, countTime, Token());
        co_await engine::WaitForSeconds(countTime);
    }
    frontend::CountUp(sumtxt, sumCoin, countTime, Token());
    co_await engine::WaitForSeconds(countTime);
    FlyCoins();
    // Zero marks that no count is running, so the next Show has nothing to stop.
    counting_ = 0;
}

void FinishPanel::DoubleCoin() {
    if (MusicManager* sound = Sound()) sound->PlayClickSound();
    ReportLevelGuideEvent("用户成功弹窗-点击-Double");
    // One doubling per win: the button goes with the first.
    if (isReward) return;
    engine::Handle<FinishPanel> self(this);
    RequestRewardVideo(
        "double coins video",
        [self] {
            // Checked again on arrival: a second request may have been made before the first one
            // paid out, and only the first may add coins.
            if (!self || self->isReward) return;
            self->isReward = true;
            // Shared beyond this screen: when the run is watched again, Show reads it and hides
            // the button.
            WatchedRun::doubled = true;
            // Only the second half is added here. For a sum of 300, JiSuan has already credited
            // 300, this adds 300 more, and the message names 600.
            if (G::instance) G::instance->AddCoin(self->sumCoin);
            SetShown(self->doubleBtn, false);
            ShowMessage(self->watchVideoSuccessMsg,
                        RewardVideoSuccessMessage(RewardVideoUse::LevelDouble, 2 * self->sumCoin));
            self->FlyCoins();
        },
        RewardVideoFailureOn(self, RewardVideoFailureLog::Quiet), Token());
}

void FinishPanel::WatchVideoToUnlockSkin() {
    if (MusicManager* sound = Sound()) sound->PlayClickSound();
    ReportLevelGuideEvent("新摩托车进度弹窗-点击-ACQUIRE");
    engine::Handle<FinishPanel> self(this);
    RequestRewardVideo(
        "reward bike video",
        [self] {
            if (!self) return;
            SetShown(self->LevelRewardPanel, true);
            // A full picture is never below EndFillAmount, so Update stops moving it.
            if (self->SkinLight) self->SkinLight->fillAmount = 1;
            self->HideRewardProgress();
        },
        RewardVideoFailureOn(self, RewardVideoFailureLog::Quiet), Token());
}

void FinishPanel::HideRewardProgress() {
    SetShown(VideoBtn, false);
    if (TextNumber) TextNumber->gameObject().SetActive(false);
    SetShown(unlockImg, false);
}

void FinishPanel::ShowRewardSkin() {
    currentPassLevel = G::currentLevel;
    const std::optional<int> bike = RewardBands::BikeOfLevel(currentPassLevel);
    if (!bike) {
        // This level leads to no reward bike, so both the progress parts and the pictures go.
        HideRewardProgress();
        if (SkinLight) SkinLight->gameObject().SetActive(false);
        if (SkinDrak) SkinDrak->gameObject().SetActive(false);
        return;
    }
    skinIndex = *bike;
    for (ScreenArt* picture : {SkinLight.Get(), SkinDrak.Get()}) {
        if (!picture) continue;
        picture->gameObject().SetActive(true);
        picture->bikeId = skinIndex;
    }
    const int position = RewardBands::PositionInBand(currentPassLevel);
    // The band's last level counts as complete even if the bike is not owned yet, so the picture
    // starts full and no video is offered.
    if (RewardBands::Owned(skinIndex) || position == RewardBands::kLevelsPerBand) {
        if (SkinLight) SkinLight->fillAmount = 1;
        EndFillAmount = 1;
        HideRewardProgress();
        return;
    }
    // Starts where the previous level ended; Update moves it on to EndFillAmount. On the third
    // level of a band the picture goes from 0.4 to 0.6 while the text counts from 60 down to 40.
    if (SkinLight) SkinLight->fillAmount = kProgressStep * static_cast<float>(position - 1);
    EndFillAmount = kProgressStep * static_cast<float>(position);
    SetShown(VideoBtn, true);
    SetShown(unlockImg, true);
    if (TextNumber) {
        TextNumber->gameObject().SetActive(true);
        // The tween keeps its own handle to the text, so a step that comes after the text is
        // destroyed does nothing.
        engine::Handle<engine::ui::Text> number = TextNumber;
        const int from = 100 - 20 * (position - 1), to = 100 - 20 * position;
        number->text = ToGo(from);
        engine::Tweens::ToInt([from] { return from; },
                              [number](int value) {
                                  if (number) number->text = ToGo(value);
                              },
                              to, kProgressCountSeconds, Token());
    }
}

void FinishPanel::Update() {
    // Filling ends on the first frame that reaches or passes the target. At 0.2 a second, one
    // level's step takes about a second.
    if (SkinLight && SkinLight->fillAmount < EndFillAmount) {
        SkinLight->fillAmount = std::min(1.0f, SkinLight->fillAmount + kProgressPerSecond * engine::Time::DeltaTime());
    }
}

void FinishPanel::ShowBalance() { frontend::ShowCoins(cointxt); }

void FinishPanel::FlyCoins() {
    // From the total to the counter.
    frontend::FlyCoins(transform().parent(), sumtxt ? &sumtxt->gameObject() : nullptr, coinIcon.Get(),
                       [self = engine::Handle<FinishPanel>(this)] {
                           // The counter is rewritten only in this callback, so until it runs the
                           // player sees the balance from before the coins were added.
                           if (self) self->ShowBalance();
                       });
}

}  // namespace game
