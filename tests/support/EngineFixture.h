#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"

namespace support {

inline constexpr float kFrame = 1 / 60.f;

// Frames of the current engine at a fixed frame time.
void RunFrames(engine::Engine& engine, int frames, float dt = kFrame);
// As many frames as make the seconds, rounded to the nearest.
void RunSeconds(engine::Engine& engine, float seconds, float dt = kFrame);
// Frames until the condition holds after one; false once maxSeconds have run without.
template <typename Condition>
bool RunUntil(engine::Engine& engine, Condition condition, float maxSeconds, float dt = kFrame) {
    for (float t = 0; t < maxSeconds; t += dt) {
        engine.RunFrame(dt);
        if (condition()) return true;
    }
    return false;
}

// Frames while real time passes (a local server or a worker thread answers meanwhile), until the
// condition holds; false once that many seconds of real time have gone without.
bool RunUntilRealTime(engine::Engine& engine, const std::function<bool()>& done, double seconds);

// A test on an engine of its own: a clean world (the engine's resets have run), torn down after
// the test. Sound, when asked for, goes to a recording backend that outlives the engine.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : engine(running_.emplace()) {}
    ~EngineFixture() override { running_.reset(); }

    void Frame(float dt = kFrame) { engine.RunFrame(dt); }
    void Frames(int frames, float dt = kFrame) { RunFrames(engine, frames, dt); }
    void Run(float seconds, float dt = kFrame) { RunSeconds(engine, seconds, dt); }
    template <typename Condition>
    bool RunUntil(Condition condition, float maxSeconds, float dt = kFrame) {
        return support::RunUntil(engine, condition, maxSeconds, dt);
    }

    // Installs a recording sound backend in the engine (once) and returns it.
    engine::SilentAudioBackend& RecordSound();
    // Ends the engine before the test does (a test that must see what its end does).
    void EndEngine() { running_.reset(); }
    // Ends the engine and makes a new one in its place, as a new launch of the program would:
    // `engine` is the new one. A recording sound backend carries over with what it recorded.
    void Restart();

private:
    // Before the engine: its sources stop their voices when it goes.
    std::unique_ptr<engine::SilentAudioBackend> sound_;
    // Made again in the same place on a restart, so `engine` always names the running one.
    std::optional<engine::Engine> running_;

protected:
    engine::Engine& engine;
};

}  // namespace support
