#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// The game's sounds, synthesised by the program, in the order callers name them by index
// (0 music, 1 click, 5 engine loop ... 26 crash explosion; 27 to 30 the chasers and trains).
inline constexpr int kGameClipCount = 31;

// Starts making the clips on a worker thread, so that start-up does not wait for them.
void PrepareGameClips();
// The clips, the same on every run; waits for them while they are still being made.
const std::vector<engine::AudioClipPtr>& GameClips();
// Synthesises one clip afresh (the benchmarks time it).
engine::AudioClipPtr MakeGameClip(int index);

}  // namespace game
