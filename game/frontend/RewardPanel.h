#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// The coin-video screen of the front end: 2000 or 500 coins for a rewarded video, with the coin
// fly-in to the counter of the screen that opened it. Several videos can be watched in a row.
class RewardPanel : public engine::Component {
public:
    static constexpr int kBigCoins = 2000;
    static constexpr int kSmallCoins = 500;
    static constexpr float kHideMaskSeconds = 0.4f;

    engine::Handle<engine::GameObject> bk, mask;
    engine::Handle<engine::GameObject> watchVideoSuccessMsg, watchVideoFailMsg;
    // The coin counter the fly-in lands on (the main menu's or the shop's, whichever opened it).
    engine::Handle<engine::GameObject> coinTarget;
    engine::Handle<engine::GameObject> UI_CoinTween;

    void Show();
    void Close();
    void RewardCoin();
    void RewardCoinTwo();
    void HideMask();
    void showAD();

private:
    void Reward(int coins, const char* what);
};

}  // namespace game
