#pragma once

#include <cstdint>

namespace engine {

// Frame clocks. Game time is scaled by the time scale; unscaled and real time are not.
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    double time = 0;          // game seconds since start
    double unscaledTime = 0;  // unscaled seconds since start
    double fixedTime = 0;     // game seconds advanced by fixed steps
    double realtimeSinceStartup = 0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static view of the current engine's clocks, for game code.
class Time {
public:
    // Inside FixedUpdate this is the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
};

}  // namespace engine
