#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The spin wheel: each spin costs a rewarded video; the wheel turns ten full turns and 0 to 3 more
// sectors of 60°, then pays the sector under the pointer with the coin fly-in.
class TurntablePanel : public engine::Component {
public:
    static constexpr int kSectors = 6;
    static constexpr float kSectorDegrees = 60;
    static constexpr float kFullTurnsDegrees = 3600;
    static constexpr int kMaxSectorsPerSpin = 3;
    static constexpr float kRotateDelay = 0.7f;  // s from the video to the turn
    static constexpr float kTurnSeconds = 2;
    static constexpr std::array<int, kSectors> kSectorCoins = {100, 500, 400, 300, 200, 600};

    engine::Handle<engine::GameObject> turntableButtom;
    engine::Handle<engine::ui::RectTransform> Root_Turntable;
    engine::Handle<engine::ui::Text> cointxt;
    engine::Handle<engine::GameObject> coinIcon;  // where the fly-in lands
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg;
    engine::Handle<engine::GameObject> Mask;
    engine::Handle<engine::GameObject> UI_CoinTween;
    // The screen shown again when the wheel closes.
    engine::Handle<engine::GameObject> returnTo;

    float z = 0;
    int rewardIndex = 0;
    int lastRewardIndex = 0;

    void beginTurntable();
    void RotateTurn();
    void Close();
    void RefreshCoin();
    // Starts the turn of a spin whose video has paid, `sectors` on (0..3).
    void Spin(int sectors);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Pay();
};

}  // namespace game
