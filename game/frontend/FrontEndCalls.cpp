/*
 * Holds the steps that several menu screens share: sounds, the coin display, the coin fly-in, ads
 * and the start of a ride. Sounds go through the MusicManager instance and are skipped when there
 * is none, and the coin counter shows the global balance. FlyCoins runs its callback even when the
 * effect can't be made, so a screen may put its next step there. StartRide resets the global ride
 * state before it loads the scene.
 */
#include "game/frontend/FrontEndCalls.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/frontend/ScreenParts.h"
#include "game/frontend/UI_CoinTween_Ctrl.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/ScreenFlowHelpers.h"
#include "services/QmUtils.h"
#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/ServiceCall.h"

namespace game::frontend {

using G = GlobalValuesManager;

void Click() {
    if (MusicManager* sound = MusicManager::instance) sound->PlayClickSound();
}

void ShowCoins(const engine::Handle<engine::ui::Text>& counter) {
    if (counter) counter->text = screens::CoinText(G::coin);
}

void FlyCoins(engine::Transform* parent, const engine::GameObject* from, const engine::GameObject* to,
              std::function<void()> onLanded) {
    engine::GameObject* fly = engine::Resources::Instantiate(UI_CoinTween_Ctrl::kTemplate, parent);
    auto* coins = fly ? fly->GetComponent<UI_CoinTween_Ctrl>() : nullptr;
    if (!coins) {
        // Without the effect the callback runs at once, before this function returns, so callers
        // must be ready for that.
        if (onLanded) onLanded();
        return;
    }
    auto* space = fly->GetComponent<engine::ui::RectTransform>();
    // The effect's starting marker goes over `from` and its icon over `to`.
    for (auto [point, over] : {std::pair{coins->Root_Turntable.Get(), from}, std::pair{coins->icon.Get(), to}}) {
        auto* at = over ? over->GetComponent<engine::ui::RectTransform>() : nullptr;
        engine::Vec2 local;
        // Both ends are converted from the screen into the effect's own space, as they may sit
        // under other parents. An end that can't be placed stays where the template has it.
        if (space && point && at && space->ScreenPointToLocalPoint(at->ScreenCenter(), local))
            point->transform().SetLocalPosition({local.x, local.y, 0});
    }
    coins->onLanded = std::move(onLanded);
}

void CountUp(const engine::Handle<engine::ui::Text>& text, int to, float seconds,
             const std::shared_ptr<engine::LifeToken>& owner) {
    if (text) {
        // The getter returns 0, so the count starts there whatever the text shows now.
        engine::Tweens::ToInt([] { return 0; },
                              [target = text](int value) {
                                  // The handle is checked at each step, since the text may be
                                  // destroyed during the count.
                                  if (target) target->text = std::to_string(value);
                              },
                              to, seconds, owner);
    }
    if (MusicManager* sound = MusicManager::instance)
        sound->PlayCoinCountingSound(MusicManager::kCoinCounting, true, seconds);
}

void StartRide(int reportedLevel) {
    services::ServiceCall("level start report",
                          [reportedLevel] { services::QmGameAnalytics::GameStart(reportedLevel, ""); });
    if (MusicManager* sound = MusicManager::instance) sound->RefreshEngineSound();
    // These flags and the time scale are global and would carry over into the new scene, so a ride
    // started from a paused or slowed game would begin that way.
    G::isSpeedUp = false;
    G::isCanSpawnSnowBall = false;
    G::isOverPanelShow = false;
    engine::Time::SetTimeScale(1);
    engine::Engine::Current().LoadScene(kRideSceneName);
}

void ShowSkinAds(std::string_view interstitialSwitch) {
    const std::string name(interstitialSwitch);
    // The lambda holds `name` by reference, so it must not outlive this call.
    WithAds("skin location ads", [&name](services::QmAdManager& ads) {
        ads.showBannerAd(services::QmAdLocation::Skin);
        // An empty name means the banner alone, and false is the fallback for the switch.
        if (!name.empty() && services::QmUtils::getConfigBooleanValue(name, false))
            ads.showIntersititialAd(services::QmAdLocation::Skin);
    });
}

}  // namespace game::frontend
