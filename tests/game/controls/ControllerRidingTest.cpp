/*
 * Feeds the buttons and axes of one connected pad into GameControllerState and checks the riding
 * flags that ControllerRiding::From derives from them. Each row of the table names what is held
 * and the flags expected, and a single parameterised test replays the rows, so a new mapping needs
 * a new row and no new test code. The inputs go in first, then the frame begins, and the flags are
 * read last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/GameControllers.h"
#include "engine/input/Input.h"
#include "game/controls/ControllerRiding.h"

using engine::GameControllerState;
using game::ControllerRiding;

namespace {

struct Held {
    std::vector<std::string> buttons;
    std::vector<std::pair<std::string, float>> axes;
};

// The name becomes part of the test's own name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
struct Case {
    const char* name;
    Held held;
    game::RidingControls expected;
};

// Nitro comes last with a default because just the two boost rows set it.
game::RidingControls Flags(bool throttle, bool brake, bool cw, bool ccw, bool nitro = false) {
    game::RidingControls r;
    r.throttle = throttle;
    r.brake = brake;
    r.rotateCW = cw;
    r.rotateCCW = ccw;
    r.nitro = nitro;
    return r;
}

class ControllerRidingTest : public ::testing::TestWithParam<Case> {};

TEST_P(ControllerRidingTest, MapsToTheRidingFlags) {
    const Case& c = GetParam();
    GameControllerState pads;
    pads.OnConnected(1);
    for (const std::string& b : c.held.buttons) pads.OnButton(1, b, true);
    for (const auto& [axis, value] : c.held.axes) pads.OnAxis(1, axis, value);
    pads.BeginFrame();
    const game::RidingControls r = ControllerRiding::From(pads);
    // Compared one by one, so a failure names the flag that differs.
    EXPECT_EQ(r.throttle, c.expected.throttle);
    EXPECT_EQ(r.brake, c.expected.brake);
    EXPECT_EQ(r.rotateCW, c.expected.rotateCW);
    EXPECT_EQ(r.rotateCCW, c.expected.rotateCCW);
    EXPECT_EQ(r.nitro, c.expected.nitro);
}

// The axis rows leave room between pressed and not pressed: 0.8 against 0.1 for the right trigger,
// 0.9 against 0.3 for the stick. A threshold may move within these gaps without failing a row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerRidingTest,
    ::testing::Values(
        Case{"Nothing", {}, Flags(false, false, false, false)},
        Case{"RightTrigger", {{}, {{"righttrigger", 0.8f}}}, Flags(true, false, false, false)},
        Case{"RightTriggerBarelyTouched", {{}, {{"righttrigger", 0.1f}}}, Flags(false, false, false, false)},
        Case{"A", {{"a"}, {}}, Flags(true, false, false, false)},
        Case{"LeftTrigger", {{}, {{"lefttrigger", 1}}}, Flags(false, true, false, false)},
        Case{"B", {{"b"}, {}}, Flags(false, true, false, false)},
        Case{"StickRight", {{}, {{"leftx", 0.9f}}}, Flags(false, false, true, false)},
        Case{"StickLeft", {{}, {{"leftx", -0.9f}}}, Flags(false, false, false, true)},
        Case{"StickNearTheCentre", {{}, {{"leftx", 0.3f}}}, Flags(false, false, false, false)},
        Case{"StickUpIsNoRotation", {{}, {{"lefty", -1}}}, Flags(false, false, false, false)},
        Case{"RightBumper", {{"rightshoulder"}, {}}, Flags(false, false, true, false)},
        Case{"LeftBumper", {{"leftshoulder"}, {}}, Flags(false, false, false, true)},
        Case{"Y", {{"y"}, {}}, Flags(false, false, false, false, true)},
        Case{"X", {{"x"}, {}}, Flags(false, false, false, false, true)},
        Case{"ThrottleAndLeanBack", {{"a", "leftshoulder"}, {}}, Flags(true, false, false, true)}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
