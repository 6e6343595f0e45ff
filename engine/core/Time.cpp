/*
 * Reads the current engine's clocks, looked up afresh on every call; delta and game time switch to
 * the fixed-step values while a fixed step runs.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

static TimeState& Clock() { return Engine::Current().time(); }

float Time::DeltaTime() {
    const TimeState& t = Clock();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }
float Time::TimeScale() { return Clock().timeScale; }
// A negative scale is stored as 0, so -0.5 acts like 0; NaN ends up as 0 too.
void Time::SetTimeScale(float scale) { Clock().timeScale = std::max(0.0f, scale); }
double Time::GameTime() {
    const TimeState& t = Clock();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::UnscaledTime() { return Clock().unscaledTime; }
double Time::RealtimeSinceStartup() { return Clock().realtimeSinceStartup; }
std::int64_t Time::FrameCount() { return Clock().frameCount; }

}  // namespace engine
