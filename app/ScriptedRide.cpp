#include "app/ScriptedRide.h"

#include <cstdio>
#include <string_view>

#include "app/HeadlessRide.h"
#include "game/controls/RideTimeLimits.h"
#include "game/state/GlobalValuesManager.h"

namespace app {
namespace {

using G = game::GlobalValuesManager;

// A ride "until it ends" stops this long after its clock would have run out, should nothing end
// it (a scene without the clock).
constexpr float kClockGraceSeconds = 5;

}  // namespace

int ScriptedRideFrames(const Options& options, int level) {
    const float seconds = options.autopilot && !options.secondsGiven
                              ? game::RideTimeLimit(level, G::isBattle) + kClockGraceSeconds
                              : options.seconds;
    return static_cast<int>(seconds / options.frameTime + 0.5f);
}

bool RideEnded() { return std::string_view(RideResult()) != "riding"; }

std::string FormatBenchmark(long frames, double seconds) {
    char line[120];
    std::snprintf(line, sizeof line, "benchmark: frames=%ld seconds=%.3f fps=%.1f", frames, seconds,
                  seconds > 0 ? static_cast<double>(frames) / seconds : 0.0);
    return line;
}

}  // namespace app
