/*
 * Keeps a single hold, shared by the whole game, as a pair of frame numbers that Begin and End
 * write and HeldThisFrame compares with the current frame.
 */
#include "game/state/ScreenHold.h"

#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"

namespace game {

std::int64_t ScreenHold::since_ = -1;
std::int64_t ScreenHold::until_ = -1;

namespace {

[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&ScreenHold::Reset);

}  // namespace

void ScreenHold::Begin() {
    // A hold already under way goes on from where it began.
    if (since_ >= 0 && until_ < 0) return;
    since_ = engine::Time::FrameCount();
    until_ = -1;
}

void ScreenHold::End() {
    // Only an open hold can be ended, so a second End does not move the end frame.
    if (since_ >= 0 && until_ < 0) until_ = engine::Time::FrameCount();
}

bool ScreenHold::HeldThisFrame() {
    const std::int64_t frame = engine::Time::FrameCount();
    // For a hold from frame 10 to frame 15, frame 10 is not held, 11 to 15 are, and 16 is not.
    return since_ >= 0 && since_ < frame && (until_ < 0 || until_ >= frame);
}

void ScreenHold::Reset() { since_ = until_ = -1; }

}  // namespace game
