#pragma once

#include <string>

#include "app/CommandLine.h"

namespace app {

// Frames a scripted ride (headless, or a benchmark in a window) runs at the fixed frame time:
// --seconds of ride time, or with --autopilot alone until the level's clock would have run out
// and a little more. The level is the clamped one being ridden.
int ScriptedRideFrames(const Options& options, int level);

// The ride ended on its own: finished, crashed or out of time (RideResult is no longer "riding").
bool RideEnded();

// The benchmark's closing line: "benchmark: frames=N seconds=S fps=F".
std::string FormatBenchmark(long frames, double seconds);

}  // namespace app
