#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The loss screen of a normal level: the crash picture, the loss reported, and the buttons to
// ride the level again or go home.
class GameOverPanel : public engine::Component {
public:
    static constexpr float kPictureDelay = 0.5f;  // s after it opens
    static constexpr int kBannerLocation = 6;
    static constexpr float kIconAdTop = 300;
    static constexpr float kIconAdRight = 0;
    static constexpr int kHiddenCustomAds[2] = {10, 11};

    // A layout group the loss screen hides while it is up (none in our layout).
    engine::Handle<engine::GameObject> finishPanel;
    engine::Handle<engine::GameObject> bk;
    engine::Handle<engine::GameObject> Mask;
    engine::Handle<engine::GameObject> picture;
    // What ended the ride, for the player (the English text; its Chinese twin follows it).
    engine::Handle<engine::ui::Text> reasontxt;
    // Watches the run just made again (shown when the window recorded it).
    engine::Handle<engine::GameObject> watchBtn;

    void Show();
    void Close();
    void BackToHome();
    void HideAd();

    // The player's words for a loss reason ("头部被撞" ...) and the metres ridden.
    static std::string ReasonText(const std::string& failReason, int metres, bool english);
};

}  // namespace game
