#pragma once

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class FinishPanel;
class LevelRewardPanel;

// The reward screens of the ride canvas, built hidden with the object names the game looks up:
// "FinishPanel" (the level-complete screen: "bk" with the stars, the coin rows, the photo of the
// finish, the reward bike's progress and the "DoubleBtn" and "NextBtn" buttons) and
// "LevelRewardPanel" (the reward-bike screen). The next-level button is left for the flow to bind.
struct RewardScreens {
    FinishPanel* finishPanel = nullptr;
    LevelRewardPanel* levelRewardPanel = nullptr;
    engine::ui::Button* nextButton = nullptr;
    // The raw image the snapshot of the finish goes in.
    engine::GameObject* winScreenShot = nullptr;
};

RewardScreens BuildRewardScreens(engine::Transform& canvas, engine::GameObject& successMsg,
                                 engine::GameObject& failMsg);

}  // namespace game
