#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// The coin fly-in ("Prefabs/UI_CoinTween"): twenty coins burst out around a start point, then fly
// to a coin counter; a chime when they land, and the fly-in goes. It starts by itself, from where
// `Root_Turntable` is to where `icon` is, as they stand before its first frame. It pays nothing:
// the screen that shows it has paid already, and only the counter is drawn again (onLanded).
class UI_CoinTween_Ctrl : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/UI_CoinTween";
    static constexpr int kCoins = 20;
    static constexpr float kScatter = 200;  // canvas units either way from the start
    static constexpr float kMinFlight = 0.5f;
    static constexpr float kMaxFlight = 1.0f;
    static constexpr float kCloseDelay = 0.5f;  // s after the first coin lands

    engine::Handle<engine::GameObject> CoinRoot;  // its first kCoins children are the coins
    engine::Handle<engine::GameObject> icon;
    engine::Handle<engine::GameObject> Root_Turntable;
    int childCount = kCoins;
    int curIndex = 0;
    engine::Vec2 startPos;
    engine::Vec2 endPos;
    int count = 0;
    bool isClose = false;
    // Draws the coin counter again when the coins arrive (the screen that showed the fly-in).
    std::function<void()> onLanded;

    void coinTweenStart(engine::Vec2 from, engine::Vec2 to, const std::function<void()>& onComplete);
    void coinRun(engine::Vec2 to, const std::function<void()>& onComplete);
    void Close();

    static void RegisterTemplate();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool running_ = false;
};

}  // namespace game
