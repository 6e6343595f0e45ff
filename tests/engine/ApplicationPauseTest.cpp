#include "engine/core/ApplicationPause.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using Reason = engine::ApplicationPause::Reason;

class PauseLog : public engine::Component {
public:
    explicit PauseLog(std::vector<bool>& heard) : heard_(heard) {}
    void OnApplicationPause(bool paused) override { heard_.push_back(paused); }

private:
    std::vector<bool>& heard_;
};

using ApplicationPauseTest = support::EngineFixture;

// A window minimised and then without the focus is back only once both have come back; repeated
// reports of the same state change nothing. The sound stops while it is away.
TEST_F(ApplicationPauseTest, TheApplicationIsBackOnlyWhenNoReasonHolds) {
    engine::SilentAudioBackend& sound = RecordSound();
    std::vector<bool> heard;
    engine::GameObject::Create("Listener").AddComponent<PauseLog>(heard);
    engine::ApplicationPause pause(engine);
    struct Step {
        Reason reason;
        bool holds;
        bool paused;
    };
    const Step steps[] = {
        {Reason::FocusLost, false, false},  // a focus report at start-up
        {Reason::Minimised, true, true},    {Reason::FocusLost, true, true},   {Reason::Minimised, true, true},
        {Reason::Minimised, false, true},   {Reason::FocusLost, false, false}, {Reason::Background, true, true},
        {Reason::Background, false, false},
    };
    for (const Step& step : steps) {
        pause.Set(step.reason, step.holds);
        EXPECT_EQ(pause.paused(), step.paused);
        EXPECT_EQ(engine.applicationPaused(), step.paused);
        EXPECT_EQ(sound.suspended(), step.paused);
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
