#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/controls/Autopilot.h"
#include "game/controls/HeldControls.h"
#include "game/flow/StopPanel.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayRider.h"
#include "game/replay/RideRecorder.h"
#include "game/vehicle/RiderLookup.h"
#include "tests/support/LaunchedGame.h"

namespace {

class ReplayRiderTest : public support::LaunchedGame {
protected:
    static constexpr int kLevel = 2;
    static constexpr int kFrames = 900;

    // The panel hidden for a while, as the game hides it (a crash, a screen over the ride).
    static void HidePanelAt(int frame) {
        auto* panel = engine::FindObjectOfType<game::HeldControls>(true);
        ASSERT_TRUE(panel);
        if (frame == kHideFrom) panel->gameObject().SetActive(false);
        if (frame == kHideTo) panel->gameObject().SetActive(true);
    }
    static constexpr int kHideFrom = 450, kHideTo = 470;

    engine::Vec3 BikePosition() {
        engine::GameObject* unit = game::riders::PlayerUnit();
        engine::Transform* bike = unit ? unit->transform().Find("Bike") : nullptr;
        return bike ? bike->position() : engine::Vec3{};
    }
};

// Keys press the panel's buttons before the rider unit takes them; a replay of a ride on the keys
// presses at that same point, frame for frame also while the panel is hidden, so the bike goes
// exactly where it went.
TEST_F(ReplayRiderTest, AReplayOfARideOnTheKeysRidesItExactly) {
    Ride(kLevel);
    game::RideRecorder& recorder = game::RideRecorder::Attach();
    struct Key {
        int from, to;
        const char* name;
    };
    const Key keys[] = {{5, 500, "d"}, {200, 230, "s"}, {520, 560, "a"}, {600, 880, "d"}, {640, 660, "w"}};
    for (int f = 0; f < kFrames; ++f) {
        for (const Key& k : keys) {
            if (f == k.from) engine.input().OnKeyEvent(k.name, true);
            if (f == k.to) engine.input().OnKeyEvent(k.name, false);
        }
        if (f == 300) engine.input().OnKeyEvent("e", true);
        if (f == 301) engine.input().OnKeyEvent("e", false);
        HidePanelAt(f);
        Frame();
    }
    const engine::Vec3 rode = BikePosition();
    auto replay = std::make_shared<game::Replay>(recorder.replay());
    replay->level = kLevel;
    replay->pressPoint = game::PressPoint::Panel;
    ASSERT_EQ(replay->FrameCount(), static_cast<std::uint64_t>(kFrames));
    ASSERT_GT(replay->runs.size(), 6u);
    EXPECT_GT(rode.x, 50) << "the keys rode the bike";

    Restart();
    Launch();
    Ride(kLevel);
    game::ReplayRider& rider = game::ReplayRider::Attach(replay);
    // Keys meanwhile are not the replay's: they change nothing.
    engine.input().OnKeyEvent("a", true);
    for (int f = 0; f < kFrames; ++f) {
        HidePanelAt(f);
        Frame();
    }
    EXPECT_EQ(BikePosition(), rode);
    Frame();
    EXPECT_TRUE(rider.finished());
}

// The pause screen holds the ride still; its replay never opens it, so its frames are no part of the
// run: ridden on the keys (changed while it was up) and by the autopilot, the replay goes where the
// ride went.
TEST_F(ReplayRiderTest, APauseIsNoPartOfTheRun) {
    constexpr int kPauseFrom = 400, kPauseTo = 460, kKeysChange = 430, kAfter = 300;
    for (game::PressPoint rider : {game::PressPoint::Panel, game::PressPoint::Autopilot}) {
        const bool onKeys = rider == game::PressPoint::Panel;
        SCOPED_TRACE(onKeys ? "keys" : "autopilot");
        Restart();
        Launch();
        Ride(kLevel);
        if (!onKeys) game::Autopilot::Attach();
        game::RideRecorder& recorder = game::RideRecorder::Attach();
        if (onKeys) engine.input().OnKeyEvent("d", true);
        for (int f = 0; f < kPauseTo + kAfter; ++f) {
            auto* pause = engine::FindObjectOfType<game::StopPanel>(true);
            ASSERT_TRUE(pause);
            if (f == kPauseFrom) pause->Show();
            if (onKeys && f == kKeysChange) {
                engine.input().OnKeyEvent("d", false);
                engine.input().OnKeyEvent("a", true);
            }
            if (f == kPauseTo) pause->Close("resume");
            Frame();
        }
        if (onKeys) engine.input().OnKeyEvent("a", false);
        const engine::Vec3 rode = BikePosition();
        auto replay = std::make_shared<game::Replay>(recorder.replay());
        replay->level = kLevel;
        replay->pressPoint = rider;
        EXPECT_EQ(replay->FrameCount(), static_cast<std::uint64_t>(kPauseFrom + kAfter));

        Restart();
        Launch();
        Ride(kLevel);
        game::ReplayRider::Attach(replay);
        for (std::uint64_t f = 0; f < replay->FrameCount(); ++f) Frame();
        EXPECT_EQ(BikePosition(), rode);
    }
}

}  // namespace
