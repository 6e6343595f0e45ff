/*
 * Plays a rider's wishes back late through two queues, one of whole control states and one of
 * nitro taps, both read at the same past moment. Press keeps its state between calls, so each
 * player needs an instance of its own and calls in time order.
 */
#include "game/controls/HumanReaction.h"

#include <algorithm>

namespace game {

RidingControls HumanReaction::Press(const RidingControls& wanted, float now) {
    if (delay_ < 0 || now >= redrawAt_) {
        aim_ = std::max(0.0f,
                        settings_.reactionSeconds + random_.Range(-settings_.spreadSeconds, settings_.spreadSeconds));
        redrawAt_ = now + settings_.redrawSeconds;
        if (delay_ < 0) delay_ = aim_;
    }
    const float drift = settings_.driftPerSecond * (now - last_);
    // With the default drift and a 0.02 s frame the delay moves at most 0.01 s, less than the
    // frame, so `seen` still advances.
    delay_ = std::clamp(aim_, delay_ - drift, delay_ + drift);
    last_ = now;
    history_.push_back({now, wanted});
    if (wanted.nitro) taps_.push_back(now);

    // What the rider meant a reaction ago: nothing yet before his first moment.
    const float seen = now - delay_;
    while (history_.size() > 1 && history_[1].at <= seen) history_.pop_front();
    const RidingControls meant = history_.front().at <= seen ? history_.front().meant : RidingControls{};

    bool* buttons[kButtons] = {&held_.throttle, &held_.brake, &held_.rotateCW, &held_.rotateCCW};
    const bool meantButtons[kButtons] = {meant.throttle, meant.brake, meant.rotateCW, meant.rotateCCW};
    for (std::size_t i = 0; i < kButtons; ++i) {
        if (*buttons[i] != meantButtons[i] && now - changedAt_[i] >= settings_.shortestPress) {
            *buttons[i] = meantButtons[i];
            changedAt_[i] = now;
        }
    }
    RidingControls out = held_;
    // One call releases at most one tap; others that are due wait for the next calls.
    out.nitro = !taps_.empty() && taps_.front() <= seen;
    if (out.nitro) taps_.pop_front();
    return out;
}

}  // namespace game
