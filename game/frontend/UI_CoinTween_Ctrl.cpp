/*
 * Animates a burst of coins in two stages and then removes itself. Start reads the two end points
 * and launches coinTweenStart, which scatters the coins; the last coin to finish scattering starts
 * coinRun, which sends them to the counter. The first coin to land sets count to kCoins, and
 * Update watches for that value to play the chime and schedule Close. The tween callbacks hold a
 * handle to the component, since it may be destroyed while coins are still moving.
 */
#include "game/frontend/UI_CoinTween_Ctrl.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/art/ScreenArt.h"
#include "game/audio/MusicManager.h"
#include "game/frontend/ScreenParts.h"

namespace game {

namespace {
constexpr float kCoinSize = 64;  // canvas units
}  // namespace

void UI_CoinTween_Ctrl::Awake() { childCount = kCoins; }

void UI_CoinTween_Ctrl::Start() {
    if (Root_Turntable) {
        // These are local positions, used later as local positions of the coins. They agree only
        // while CoinRoot, icon and Root_Turntable share the same parent and CoinRoot's origin
        // coincides with that parent's.
        const engine::Vec3 p = Root_Turntable->transform().localPosition();
        startPos = {p.x, p.y};
    }
    if (icon) {
        const engine::Vec3 p = icon->transform().localPosition();
        endPos = {p.x, p.y};
    }
    engine::Log::Info(engine::Log::Cat("startPos: (", startPos.x, ", ", startPos.y, ")"));
    engine::Log::Info(engine::Log::Cat("endPos: (", endPos.x, ", ", endPos.y, ")"));
    // The callback can be empty because the landing is signalled through count, which Update
    // polls.
    coinTweenStart(startPos, endPos, [] {});
}

void UI_CoinTween_Ctrl::coinTweenStart(engine::Vec2 from, engine::Vec2 to, const std::function<void()>& onComplete) {
    if (!CoinRoot) return;
    const int coins = std::min(childCount, CoinRoot->transform().childCount());
    if (coins < childCount) {
        engine::Log::Error(engine::Log::Cat("UI_CoinTween_Ctrl: ", CoinRoot->transform().childCount(),
                                            " coins under CoinRoot, ", childCount, " wanted"));
    }
    // Lowered to the coins really present, because the burst ends when curIndex equals childCount;
    // with 15 coins and 20 expected that moment would never come.
    childCount = coins;
    curIndex = 0;
    engine::Handle<UI_CoinTween_Ctrl> self(this);
    for (int i = 0; i < coins; ++i) {
        engine::Transform& coin = *CoinRoot->transform().GetChild(i);
        // The tween runs from the current position, so each coin has to be put at the start point
        // first.
        coin.SetLocalPosition({from.x, from.y, 0});
        // Each axis is drawn separately, so the coins spread over a square: a start x of 100 gives
        // values from -100 to 300.
        const engine::Vec3 scatter{from.x + engine::Random::Range(-kScatter, kScatter),
                                   from.y + engine::Random::Range(-kScatter, kScatter), 0};
        engine::Tweens::LocalMove(coin, scatter, engine::Random::Range(kMinFlight, kMaxFlight))
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([self, to, onComplete] {
                if (!self) return;
                // Flight times differ, so completions arrive in no fixed order. Counting them
                // makes the last one, whichever coin it is, start the second stage exactly once.
                if (++self->curIndex == self->childCount) self->coinRun(to, onComplete);
            });
    }
}

void UI_CoinTween_Ctrl::coinRun(engine::Vec2 to, const std::function<void()>& onComplete) {
    if (!CoinRoot) return;
    engine::Handle<UI_CoinTween_Ctrl> self(this);
    const int coins = std::min(kCoins, CoinRoot->transform().childCount());
    for (int i = 0; i < coins; ++i) {
        engine::Tweens::LocalMove(*CoinRoot->transform().GetChild(i), {to.x, to.y, 0},
                                  engine::Random::Range(kMinFlight, kMaxFlight))
            .SetEase(engine::Ease::InQuad)
            .OnComplete([self, onComplete] {
                // Only the first landing gets past this test; later coins find count already at
                // kCoins, so onComplete runs once and not once per coin.
                if (!self || self->count == kCoins) return;
                self->count = kCoins;
                if (onComplete) onComplete();
            });
    }
}

void UI_CoinTween_Ctrl::Update() {
    if (count != kCoins || isClose) return;
    if (MusicManager* sound = MusicManager::instance) sound->PlaySound(MusicManager::kCoins, false, 1);
    // Stops later frames from repeating the chime and scheduling another Close.
    isClose = true;
    // Flights last 0.5 to 1 s, so the slowest coin lands at most 0.5 s after the first, which is
    // just this delay.
    Invoke("Close", kCloseDelay, [this] { Close(); });
}

void UI_CoinTween_Ctrl::Close() {
    // Called before the object is destroyed, because the callback is stored in this component.
    if (onLanded) onLanded();
    engine::GameObject::Destroy(&gameObject());
}

void UI_CoinTween_Ctrl::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplate, [](engine::GameObject& root) {
        auto& box = root.AddComponent<engine::ui::RectTransform>();
        box.StretchToParent();
        auto& fly = root.AddComponent<UI_CoinTween_Ctrl>();
        engine::ui::RectTransform& coins = screens::Cover("CoinRoot", root.transform());
        for (int i = 0; i < kCoins; ++i) {
            // Nothing else is added to CoinRoot here, since the animation takes its children by
            // index as coins.
            screens::Art("Coin" + std::to_string(i), coins.transform(), ScreenArt::Kind::Coin, {kCoinSize, kCoinSize});
        }
        fly.CoinRoot = &coins.gameObject();
        // This box and the next are position markers: Start reads where they stand and nothing
        // more.
        fly.icon = &screens::Box("icon", root.transform(), {kCoinSize, kCoinSize}).gameObject();
        fly.Root_Turntable = &screens::Box("Root_Turntable", root.transform(), {kCoinSize, kCoinSize}).gameObject();
    });
}

}  // namespace game
