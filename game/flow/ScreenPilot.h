#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Presses the ride's screens as a player would, by the buttons' object paths and a real pointer
// press at their middle (so whatever covers a button covers it for the pilot too): next level
// after a win (declining the trial offer between levels), revive once and then restart after a crash, more time once and then restart after
// a time-out, and the control each tutorial reveals. It waits a moment before each press, as
// somebody reading the screen does. The autopilot rides; this one takes over when the ride stops.
class ScreenPilot : public engine::Component {
public:
    static constexpr float kReadSeconds = 0.6f;  // unscaled, from a button showing to its press
    static constexpr const char* kNextButton = "Canvas/FinishPanel/bk/NextBtn";
    static constexpr const char* kReviveButton = "Canvas/RevivePanel/bk/ReviveBtn";
    static constexpr const char* kDeclineButton = "Canvas/RevivePanel/bk/NoThanksBtn";
    static constexpr const char* kLossRestartButton = "Canvas/GameOverPanel/bk/RestartBtn";
    static constexpr const char* kMoreTimeButton = "Canvas/TimeOverPanel/bk/MoreTimeBtn";
    static constexpr const char* kTimeOutRestartButton = "Canvas/TimeOverPanel/bk/RestartBtn";
    // The skin-trial offer between levels is declined: the next ride is on the player's own bike.
    static constexpr const char* kTrialDeclineButton = "Canvas/TrySkinPanel/bk/CloseBtn";
    static constexpr const char* kTurnGuide = "Canvas/GuidePanelRotateCW";
    static constexpr const char* kTurnButton = "Canvas/InputPanel/RotatingCWBtn";

    int revives = 1;    // per ride
    int moreTimes = 1;  // per ride
    bool goOn = true;   // press "next level" after a win

    // Puts one into the loaded ride scene.
    static ScreenPilot& Attach();
    // The object at a slash path from a root object ("Canvas/FinishPanel/bk/NextBtn"), active or not.
    static engine::GameObject* FindPath(std::string_view path);

protected:
    void Update() override;

private:
    // The button at the path when it is up, can be pressed and is what a press at its middle hits.
    bool Pressable(std::string_view path, engine::Vec2& at) const;
    bool TryPress(std::string_view path);

    std::string waitingFor_;
    float waited_ = 0;
    bool pointerDown_ = false;
    engine::Vec2 pointerAt_;
};

}  // namespace game
