#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace game {

class GameOverPanel;

// The crash picture that comes up a while after a crash: it fades in over a second and leads on
// to the revive offer; without an offer to make, Close takes the player to the loss screen.
class LoseAni : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 1;
    static constexpr float kFadeOutSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.4f;  // s the picture stays up after its fade

    engine::Handle<engine::ui::Graphic> failImg;
    engine::Handle<GameOverPanel> gameOverPanel;
    // The revive offer the picture leads to.
    engine::Handle<engine::GameObject> revivePanel;

    void Close();

protected:
    void OnEnable() override;

private:
    void ShowRevive();
    static void TakeCrashPicture();
};

}  // namespace game
