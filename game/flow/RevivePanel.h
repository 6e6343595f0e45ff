#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class GameOverPanel;
class ScreenShot;

// The revive offer after a crash: a nine-second countdown with a heartbeat. Its revive button is
// the flow controller's Continue (a rewarded video); declining, or the countdown reaching 0,
// leads to the loss screen. In battles the battle result follows instead, with battle mode.
class RevivePanel : public engine::Component {
public:
    static constexpr int kCountdownStart = 9;
    static constexpr float kRedLightSeconds = 0.3f;

    engine::Handle<GameOverPanel> gameOverPanel;
    // The battle result (FailPanel.Show(true)) comes with battle mode.
    engine::Handle<engine::GameObject> failPanel;
    engine::Handle<engine::ui::Text> timertxt;
    engine::Handle<engine::ui::Image> clockMaskImg;
    engine::Handle<engine::GameObject> RedLightGo;
    engine::Handle<engine::GameObject> bk;
    int timenumber = kCountdownStart;
    bool isStop = false;
    engine::Handle<ScreenShot> screenShot;

    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void ShowNumber();
    void FlashRedLight();
    void ShowLoss();
};

}  // namespace game
