/*
 * Turns the outcome flags of GlobalValuesManager into screens. Update polls them, and
 * hasShowLoseAni, hasShowWinAni and isTimeOverPanelShow are latches that keep an outcome from
 * being acted on again. From there a ride either starts over by loading the ride scene (Restart,
 * and NextLevel through LoadNextRide) or goes on in place (Continue and AddTime, both through
 * ReviveRider). Going on in place has to lower the outcome flags and reopen the matching latch, or
 * the same outcome would fire again or a later one would be missed.
 */
#include "game/flow/UIManager.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/controls/InputPanel.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/WinAni.h"
#include "game/frontend/FireworksMgr.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelGuideEvent.h"
#include "game/state/RewardVideo.h"
#include "game/state/ScreenFlowHelpers.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "game/vehicle/RiderLookup.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdManager.h"
#include "services/ads/QmAdParame.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/ServiceCall.h"

namespace game {

using engine::Log;
using G = GlobalValuesManager;

namespace {

// The last-level path shows the skin-trial offer only with in-game invitations switched on.
constexpr int kInvitationsInGame[2] = {2, 3};
// NextLevel's invitation threshold on the last level, used there in place of
// show_challenge_frequency.
constexpr int kLastLevelInvitationEvery = 3;
// Added to show_challenge_frequency once NextLevel has reached its first invitation.
constexpr int kLaterInvitationExtra = 7;

MusicManager* Sound() { return MusicManager::instance; }

bool InvitationsInGame(int value) { return value == kInvitationsInGame[0] || value == kInvitationsInGame[1]; }

void ReportLevelStart() {
    const int level = G::AnalyticsLevel();
    services::ServiceCall("level start report", [level] { services::QmGameAnalytics::GameStart(level, ""); });
}

}  // namespace

engine::Handle<UIManager> UIManager::current_;

namespace {
// Exists for its initializer, which registers the reset of current_; nothing reads the value.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset([] { UIManager::ResetCurrent(); });
}  // namespace

UIManager* UIManager::Current() { return current_.Get(); }

void UIManager::ResetCurrent() { current_.Reset(); }

void UIManager::Awake() { current_ = this; }

void UIManager::OnEnable() {
    Log::Info("show playing ad");
    ShowAd();
}

void UIManager::ShowAd() {
    WithAds("ride ads", [](services::QmAdManager& ads) {
        ads.showBannerAd(kBannerLocation);
        for (int location : kShownCustomAds) {
            services::QmAdParame placement;
            placement.location = location;
            ads.showCustomAd(placement);
        }
        for (int location : kHiddenCustomAds) ads.hideCustomAd(location);
        if (services::QmUtils::getConfigBooleanValue("isInterstitial_challenge", false))
            ads.showIntersititialAd(kBannerLocation);
    });
}

void UIManager::HideAd() {
    // All four locations ShowAd deals with, including the two it hides itself.
    const int locations[] = {kHiddenCustomAds[0], kHiddenCustomAds[1], kShownCustomAds[0], kShownCustomAds[1]};
    HideCustomAds("hide ride ads", locations);
}

void UIManager::Start() {
    isTimeOverPanelShow = false;
    if (leveltxt) {
        if (G::isBattle) {
            // In a battle the text's parent is switched off, so whatever else sits under it goes
            // too.
            if (engine::Transform* parent = leveltxt->transform().parent()) parent->gameObject().SetActive(false);
        } else {
            leveltxt->text = std::to_string(G::currentLevel);
        }
    }
    FindRider();
    // The win's fireworks go up over the finish line.
    if (engine::GameObject* finish = engine::GameObject::Find(WinAni::kFinishName)) FireworksMgr::AttachTo(*finish);
}

// Start calls this once; ActOnTimeOut and ReviveRider call it again when their handle is empty.
// Without a player unit both handles end up empty, so users have to test them.
void UIManager::FindRider() {
    engine::GameObject* unit = riders::PlayerUnit();
    bikeAndCharacter = unit ? unit->GetComponent<BikeAndCharacter>() : nullptr;
    engine::Transform* bike = unit ? unit->transform().Find("Bike") : nullptr;
    bikeTR = bike ? &bike->gameObject() : nullptr;
}

void UIManager::Update() {
    // In this order; more than one can act in the same frame.
    if (G::isGameOver && !hasShowLoseAni) ActOnCrash();
    if (G::isFinish) ActOnWin();
    // Comes last so that a crash or a win in the same frame takes precedence: its latch is already
    // set when ActOnTimeOut looks, and no time-out panel opens.
    if (G::isOverTime && !isTimeOverPanelShow) ActOnTimeOut();
}

void UIManager::ActOnCrash() {
    // Nothing here lowers isGameOver, so without this latch every following frame would schedule
    // another crash picture.
    hasShowLoseAni = true;
    Log::Info("失败");
    if (inputPanel) inputPanel->Hide();
    Invoke("ShowLoseAni", kLoseAniDelay, [this] { ShowLoseAni(); });
    MusicManager::canPlayEngineSound = false;
    G::isOverPanelShow = true;
}

void UIManager::ActOnWin() {
    // Lowered even for a repeated report, so Update comes back here only when the flag is raised
    // again.
    G::isFinish = false;
    // The finish line may report the same win again (two colliders, a later frame): once a ride.
    if (hasShowWinAni) return;
    hasShowWinAni = true;
    Log::Info("完成了");
    if (winAni) winAni->Show();
    if (inputPanel) inputPanel->Hide();
    MusicManager::canPlayEngineSound = false;
    G::isOverPanelShow = true;
}

void UIManager::ActOnTimeOut() {
    // A ride already won or crashed is not also lost on time: its clock had stopped.
    if (hasShowWinAni || hasShowLoseAni) {
        // Set although no panel opens: isOverTime stays up, and without the latch this would run
        // every frame.
        isTimeOverPanelShow = true;
        return;
    }
    Log::Info("超时了");
    G::failReason = kTimeOutReason;
    if (!bikeTR) FindRider();
    // Cut toward zero, in the bike's local x: 57.9 gives 57 and -0.5 gives 0. Without a bike the
    // distance is 0.
    G::failDistance = bikeTR ? static_cast<int>(std::trunc(bikeTR->transform().localPosition().x)) : 0;
    MusicManager::canPlayEngineSound = false;
    SetShown(timeOverPanel, true);
    if (inputPanel) inputPanel->Hide();
    G::isOverPanelShow = true;
    isTimeOverPanelShow = true;
    G::isCanSpawnSnowBall = false;
}

void UIManager::ShowLoseAni() { SetShown(loseAni, true); }

// Starts the ride scene over without touching any level number; a caller that wants a particular
// level has to set it first, as ShortcutKeys does with the saved CurrentLevel.
void UIManager::Restart(const std::string& btnName) {
    if (MusicManager* sound = Sound()) sound->PlayClickSound();
    MusicManager::canPlayEngineSound = true;
    G::isTrySkin = false;
    G::isCanSpawnSnowBall = false;
    WithAds("restart ads", [](services::QmAdManager& ads) {
        ads.hideBannerAd();
        ads.hideNativeIcon();
    });
    services::ServiceCall("more games widget", [] { services::QmUtils::hideMoreGamesWidget(); });
    ReportLevelStart();
    if (MusicManager* sound = Sound()) sound->RefreshEngineSound();
    G::isOverPanelShow = false;
    // A pause or time-out screen may have left the time scale at 0.
    engine::Time::SetTimeScale(1);
    G::isOverTime = false;
    G::isSpeedUp = false;
    G::isCanSpawnSnowBall = false;
    engine::Engine::Current().LoadScene(kRideSceneName);
    ReportLevelGuideEvent(btnName);
}

void UIManager::NextLevel() {
    // Once per press: the retries below are the same press waiting for the result.
    if (!nextPressed_) {
        nextPressed_ = true;
        ReportLevelGuideEvent(kNextEventSuffix);
    }
    // Until the result is in, the method only calls itself again every 0.1 s. No counter moves
    // before this point, so waiting does not advance the level.
    if (!G::hasJiSuanFinishPanelResult) {
        Invoke("NextLevel", kNextLevelRetry, [this] { NextLevel(); });
        return;
    }
    nextPressed_ = false;
    if (MusicManager* sound = Sound()) sound->PlayClickSound();
    G::isTrySkin = false;
    G::showTrySkinPanel += 1;
    if (!G::isShowAiUnlckPanel && InvitationsInGame(G::show_challenge)) G::showChallengeInGame += 1;

    // Kept in a variable because currentLevel changes just below while later choices still depend
    // on the level that was finished. With a maxLevel of 60, level 59 leads to 60, and 60 wraps
    // round to 1.
    const bool lastLevel = G::currentLevel >= G::maxLevel;
    if (lastLevel) {
        G::currentLevel = 1;
    } else {
        G::currentLevel += 1;
    }
    G::levelCount += 1;
    // Saved before the offers below can return early, so the progress is kept even if the player
    // leaves from one of them.
    engine::Prefs::SetInt("LevelCount", G::levelCount);
    engine::Prefs::SetInt("CurrentLevel", G::currentLevel);

    if (G::showTrySkinPanel >= G::showTrySkinPanelTimes && !G::isAllUnlockSkin) {
        // Before the last level the offer is always allowed. On it the configured value must be 2
        // or 3; the fallback of -1 is neither, so a missing setting means no offer.
        const bool offer =
            !lastLevel || InvitationsInGame(services::QmUtils::getConfigIntValue("isShow_challenge", -1));
        // Without the offer's screen (it comes with the front end) the next ride starts as it
        // would after the offer; on the last level without the offer it does too, where the
        // player would otherwise be left on this screen.
        if (offer && TrySkinPanel) {
            Log::Info("弹出皮肤试用界面");
            SetShown(TrySkinPanel, true);
            return;
        }
    }

    // With a frequency of 5 the invitation is due at a count of 5 the first time and of 12 after
    // that; on the last level it is due at 3, whatever the frequency.
    const int threshold = lastLevel                            ? kLastLevelInvitationEvery
                          : G::hasShowChallengeInGameFirstTime ? G::show_challenge_frequency + kLaterInvitationExtra
                                                               : G::show_challenge_frequency;
    // The invitation needs its screen (it comes with battle mode); without it the next ride starts.
    if (G::showChallengeInGame >= threshold && challengeMsg) {
        G::hasShowChallengeInGameFirstTime = true;
        if (!G::isShowAiUnlckPanel && InvitationsInGame(G::show_challenge)) SetShown(challengeMsg, true);
        ShowAd();
        // The count starts over, so the next invitation has to wait for a full threshold again.
        G::showChallengeInGame = 0;
        return;
    }
    LoadNextRide(lastLevel);
}

void UIManager::LoadNextRide(bool lastLevel) {
    // Reported after NextLevel has moved the counters and before the scene loads.
    ReportLevelStart();
    if (MusicManager* sound = Sound()) sound->RefreshEngineSound();
    G::isOverPanelShow = false;
    if (lastLevel) G::hasJiSuanFinishPanelResult = false;
    G::isSpeedUp = false;
    G::isCanSpawnSnowBall = false;
    engine::Engine::Current().LoadScene(kRideSceneName);
}

void UIManager::Continue() {
    Log::Info("继续游戏");
    if (MusicManager* sound = Sound()) sound->PlayClickSound();
    MusicManager::canPlayEngineSound = true;
    engine::Handle<UIManager> self(this);
    RequestRewardVideo(
        "revive video",
        [self] {
            // The video can end after this controller is gone; the handle is then empty and
            // nothing is revived.
            if (!self) return;
            if (MusicManager* sound = Sound()) sound->PauseHeatbeat();
            engine::Time::SetTimeScale(1);
            self->isTimeOverPanelShow = false;
            SetShown(self->revivePanel, false);
            self->ReviveRider();
            G::isFinish = G::isGameOver = G::isOverTime = G::isOverPanelShow = false;
            // Reopens the latch so that another crash in the revived ride is acted on.
            // hasShowWinAni is left alone.
            self->hasShowLoseAni = false;
            G::hideTrain = true;
            // Goes before ShowMessage: a tween started for the message ahead of this call would be
            // killed with the rest.
            engine::Tweens::KillAll(false);
            ShowMessage(self->watchVideoSuccessMsg, RewardVideoSuccessMessage(RewardVideoUse::Revive));
            services::ServiceCall("more games widget", [] { services::QmUtils::hideMoreGamesWidget(); });
        },
        RewardVideoFailureOn(self, RewardVideoFailureLog::Quiet), Token());
}

void UIManager::ReviveRider() {
    if (!bikeAndCharacter) FindRider();
    if (bikeAndCharacter) bikeAndCharacter->ContinueGame();
    // Shown again, the panel starts its clock from the full limit.
    if (inputPanel) inputPanel->gameObject().SetActive(true);
}

// TimeOverPanel calls this once its video has succeeded, so no video is requested here. It revives
// the rider the same way as Continue, but closes the game-over panel rather than the revive panel.
void UIManager::AddTime() {
    engine::Time::SetTimeScale(1);
    if (MusicManager* sound = Sound()) sound->PlayClickSound();
    isTimeOverPanelShow = false;
    if (gameOverPanel) gameOverPanel->Close();
    ReviveRider();
    // isOverTime has to come down along with isTimeOverPanelShow above; left up, it would make the
    // next Update open the time-out panel again.
    G::isFinish = G::isGameOver = G::isOverTime = G::isOverPanelShow = false;
    MusicManager::canPlayEngineSound = true;
}

// Leads on from the invitation NextLevel put up; it only swaps screens and loads no scene.
void UIManager::ShowMatchPanel() {
    SetShown(challengeMsg, false);
    G::isOverPanelShow = false;
    SetShown(matchPanel, true);
}

// This message and the failure one below take their words from rewardStr at the moment of the
// call, so it has to be set beforehand.
void UIManager::ShowVideoSuccessMsg() { ShowMessage(watchVideoSuccessMsg, G::rewardStr); }

void UIManager::ShowVideoFailMsg() { ShowMessage(watchVideoFailMsg, G::rewardStr); }

}  // namespace game
