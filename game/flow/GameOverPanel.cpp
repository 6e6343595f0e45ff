/*
 * Opens, closes and leaves the loss screen. Show takes its facts from GlobalValuesManager, so the
 * fail reason, distance and level must be set before it is called. It then fills in the words,
 * brings up the ads, reports the loss and slides the card in. BackToHome clears the ride's shared
 * state before it loads the front end.
 */
#include "game/flow/GameOverPanel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/frontend/ScreenParts.h"
#include "game/replay/RideWatch.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelGuideEvent.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdManager.h"
#include "services/ads/QmAdParame.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/ServiceCall.h"

namespace game {

using G = GlobalValuesManager;

// Matches the reason by its exact text; an unknown one keeps the general "Crashed" wording. The
// number is spliced in by cutting around "%d", so 250 turns "Out of time at %d m" into "Out of
// time at 250 m", and negative metres read as 0. Each pattern must contain "%d", as its position
// is used unchecked.
std::string GameOverPanel::ReasonText(const std::string& failReason, int metres, bool english) {
    struct Words {
        const char* reason;
        const char* english;
        const char* chinese;
    };
    static constexpr Words kWords[] = {
        {"头部被撞", "Head first at %d m", "在%d米处摔倒了"},
        {"玩家超时", "Out of time at %d m", "在%d米处超时"},
        {"掉进河流", "Into the river at %d m", "在%d米处掉进了河里"},
        {"撞到滚球", "Run over by the ball at %d m", "在%d米处被滚球撞倒"},
        {"被猩猩击中", "Caught by the ape at %d m", "在%d米处被猩猩抓住"},
    };
    const char* pattern = english ? "Crashed at %d m" : "在%d米处失败";
    for (const Words& w : kWords) {
        if (failReason == w.reason) pattern = english ? w.english : w.chinese;
    }
    const std::string text = pattern;
    const size_t at = text.find("%d");
    return text.substr(0, at) + std::to_string(std::max(0, metres)) + text.substr(at + 2);
}

void GameOverPanel::Show() {
    gameObject().SetActive(true);
    // Offered only when there is a recorded run and the ride was no battle.
    SetShown(watchBtn, RideWatch::Run() && !G::isBattle);
    if (reasontxt) {
        screens::SetBilingual(*reasontxt, ReasonText(G::failReason, G::failDistance, true),
                              ReasonText(G::failReason, G::failDistance, false));
    }
    WithAds("loss ads", [](services::QmAdManager& ads) {
        ads.showBannerAd(kBannerLocation);
        ads.showNativeIconAd(services::QmAdParame(nullptr, services::QmAdParame::kUnset, kIconAdTop, kIconAdRight,
                                                  services::QmAdParame::kUnset));
    });
    // A watched run's loss was reported on its first screen.
    if (!RideWatch::Watching()) {
        const int level = G::AnalyticsLevel();
        services::ServiceCall("loss report", [level] { services::QmGameAnalytics::GameFail(level, ""); });
        const std::string reason = "关卡:" + std::to_string(G::currentLevel) +
                                   "_距离:" + std::to_string(G::failDistance) + "_失败原因:" + G::failReason;
        services::ServiceCall("loss event", [&reason] { services::QmGameAnalytics::EventWithName(reason); });
        ReportLevelGuideEvent("用户失败弹窗");
    }
    SetShown(finishPanel, false);
    SetShown(Mask, true);
    if (bk) screens::SlideIn(*bk);
    // Hidden again at each opening, so that a second showing also waits the half second before the
    // picture appears.
    SetShown(picture, false);
    Invoke("ShowPicture", kPictureDelay, [this] { SetShown(picture, true); });
}

void GameOverPanel::Close() {
    SetShown(Mask, false);
    SetShown(finishPanel, true);
    if (bk) screens::SlideOut(*bk);
}

void GameOverPanel::BackToHome() {
    // These flags are static and outlive the scene, so any left set would carry over into the next
    // ride.
    G::isBattle = G::isTrySkin = G::isOverPanelShow = G::isOverTime = G::isSpeedUp = G::isCanSpawnSnowBall = false;
    // The time scale outlives the scene: the front end must not start frozen.
    engine::Time::SetTimeScale(1);
    if (MusicManager* sound = MusicManager::instance) {
        sound->PlayClickSound();
        sound->RefreshEngineSound();
    }
    ReportLevelGuideEvent("用户失败弹窗-点击-Home");
    engine::Engine::Current().LoadScene(kFrontEndSceneName);
}

void GameOverPanel::HideAd() { HideCustomAds("hide loss ads", kHiddenCustomAds); }

}  // namespace game
