/*
 * Closes the invitation in one of two ways, chosen by the active scene's name. In the front end it
 * takes its banner down and hides itself; anywhere else, also when there is no active scene, it
 * reports a level start and loads the ride scene.
 */
#include "game/battle/ChallengeMsg.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/MusicManager.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/analytics/QmGameAnalytics.h"

namespace game {

using G = GlobalValuesManager;

void ChallengeMsg::Close() {
    if (MusicManager* sound = MusicManager::instance) sound->PlayClickSound();
    engine::Scene* scene = engine::Engine::Current().activeScene();
    if (scene && scene->name() == kFrontEndSceneName) {
        // Its banner would stay over the lower buttons of the screens opened next (the shop's bikes).
        WithAds("challenge banner", [](services::QmAdManager& ads) { ads.hideBannerAd(); });
        gameObject().SetActive(false);
        return;
    }
    const int level = G::AnalyticsLevel();
    services::ServiceCall("level start report", [level] { services::QmGameAnalytics::GameStart(level, ""); });
    if (MusicManager* sound = MusicManager::instance) sound->RefreshEngineSound();
    // These flags are static and outlive the scene, so they are cleared before the next ride
    // loads.
    G::isOverPanelShow = G::isSpeedUpForce = false;
    engine::Engine::Current().LoadScene(kRideSceneName);
}

void ChallengeMsg::ShowAd() {
    WithAds("challenge banner", [](services::QmAdManager& ads) { ads.showBannerAd(kBannerLocation); });
    engine::Log::Error("展示挑战弹窗插屏");
}

}  // namespace game
