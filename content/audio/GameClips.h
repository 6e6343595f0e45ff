#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// The game's sounds, synthesised by the program, in the order callers name them by index
// (0 music, 1 click, 5 engine loop ... 26 crash explosion; 27 to 30 the chasers and trains).
inline constexpr int kGameClipCount = 31;

// Starts making the clips on a worker thread, for a game whose sounds will be heard; without it
// each clip is made when it first plays, and a silent run makes only those it plays.
void PrepareGameClips();
// One clip, the same on every run: made now unless it has been already (waits while the worker
// is making it). An index outside 0..kGameClipCount-1 throws std::out_of_range.
const engine::AudioClipPtr& GameClip(int index);
// The clip's name and length without its samples, for a backend that plays nothing aloud: it
// times the clip exactly as the made one.
const engine::AudioClipPtr& SilentGameClip(int index);
// All the clips (makes those not made yet).
const std::vector<engine::AudioClipPtr>& GameClips();
// Synthesises one clip afresh (the benchmarks time it).
engine::AudioClipPtr MakeGameClip(int index);

}  // namespace game
