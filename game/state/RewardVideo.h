#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/state/Localized.h"

namespace engine {
class GameObject;
}

namespace game {

// Every rewarded video of the game, for the message the player reads when it pays.
enum class RewardVideoUse {
    LevelDouble,      // level complete: twice the coins
    LevelAcquire,     // level complete: the band's bike
    RewardBike,       // the reward-bike screen's own video
    PrizeDouble,      // battle prize: twice the coins
    CoinVideo2000,    // the coin-video screen
    CoinVideo500,     //
    SpinWheel,        // one spin of the wheel
    ShopTry,          // one ride on a locked bike from the shop
    SkinTrial,        // one ride on the offered bike
    SkinIsland,       // one of three videos toward a bike
    MainMenuUnlock,   // one of three videos counted
    Revive,           // the ride continues
    TimeOutContinue,  // more time on the clock
    BattleUnlock,     // one of two videos toward battle mode
    Nitro,            // one nitro boost
};

// What the player reads when a video of that use pays. Texts with a number (the coins) take it
// in place of "%d"; use RewardVideoSuccessMessage for those.
const LocalizedText& RewardVideoSuccessText(RewardVideoUse use);
std::string RewardVideoSuccessMessage(RewardVideoUse use, int amount = 0);
// What the player reads when a video fails, whatever the use.
const LocalizedText& RewardVideoFailText();

// Asks the ad manager for a rewarded video: exactly one of the two actions runs later (on the
// main thread), and none once `owner` is gone. A request the services layer cannot take (no ad
// manager, a failure inside it) fails at once with the "not ready" message. True when asked.
bool RequestRewardVideo(std::string_view what, std::function<void()> onSuccess,
                        const std::function<void(const std::string& message)>& onFail,
                        const std::shared_ptr<engine::LifeToken>& owner);

// Whether a screen's video failure also writes its log line: the trial, shop, wheel, coin-video and battle-lock
// screens write it, the ride's result screens do not.
enum class RewardVideoFailureLog { Written, Quiet };
// The failure every rewarded-video screen shows alike: the fail text in its pop-up.
void ShowRewardVideoFailure(const engine::Handle<engine::GameObject>& failPopUp,
                            RewardVideoFailureLog log = RewardVideoFailureLog::Written);
// That failure as the fail action of a request made by a screen with a `watchVideoFailMsg` pop-up,
// which is read when the video fails; nothing once the screen is gone.
template <typename Screen>
std::function<void(const std::string&)> RewardVideoFailureOn(
    engine::Handle<Screen> screen, RewardVideoFailureLog log = RewardVideoFailureLog::Written) {
    return [screen, log](const std::string&) {
        if (screen) ShowRewardVideoFailure(screen->watchVideoFailMsg, log);
    };
}

// Puts the text into `rewardStr` and shows the pop-up (again, if it is up), so the pop-up reads
// this message whatever was shown before.
void ShowMessage(const engine::Handle<engine::GameObject>& popUp, std::string text);

}  // namespace game
