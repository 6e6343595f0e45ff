#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

// One entry of a prize wheel. "Prize..." names are normal prizes, "Grand Prize..." names the
// prizes handed out on every sixth spin; any other name is never drawn.
struct Prize {
    std::string name;
    float probability = 0;  // a weight; the weights need not sum to 1
};

// A wheel that draws its prizes by weight, at most six a calendar day, and hands out a grand
// prize on every sixth spin while one is left. It only turns the wheel to the prize and logs it:
// what a prize is worth is up to its layout. Its counters live in memory only.
class SpinWheelManager : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    static constexpr int kDailySpins = 6;
    static constexpr int kGrandPrizeEvery = 6;  // spins
    static constexpr float kSpinSeconds = 2;
    static constexpr float kFullTurnsDegrees = 3600;

    engine::Handle<engine::ui::RectTransform> wheelTransform;
    // In wheel order: entry i sits at 360 / N × i degrees.
    std::vector<Prize> prizes;
    bool clockwise = true;
    engine::Ease ease = engine::Ease::OutCubic;
    // Where today's date comes from (the local calendar of this clock's time).
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    int dailySpinCount = 0;
    Clock::time_point currentDay;
    // Positions in `prizes`: the normal prizes, and the grand prizes not given out since the reset.
    std::vector<std::size_t> availablePrizes, grandPrizes;
    int spinCount = 0;

    // The spin button: draws a prize and turns the wheel to it; nothing at the daily limit.
    void StartSpin();
    // The prize of the next spin (a grand one on every sixth), or none at the daily limit.
    const Prize* SpinWheelGuaranteed();
    // A prize of the list drawn by weight, or none when all weights are zero.
    const Prize* SpinWheel(const std::vector<std::size_t>& entries);
    // A new calendar day starts the count and the lists afresh.
    void ResetDailyStatus();
    // Turns the wheel linearly to `targetAngle` (degrees, local z) over `duration` seconds.
    engine::Routine RotateWheel(float duration, float targetAngle);

protected:
    void Start() override;

private:
    void RebuildLists();
    engine::Tween spin_;
};

}  // namespace game
