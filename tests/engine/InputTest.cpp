#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

TEST(InputTest, APressCountsForOneFrameAndHoldsUntilReleased) {
    Engine engine;
    engine.input().OnKeyEvent("space", true);
    EXPECT_FALSE(Input::GetKey("space")) << "events wait for the next frame";
    engine.RunFrame(0.02f);
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    engine.RunFrame(0.02f);
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    engine.input().OnKeyEvent("space", false);
    engine.RunFrame(0.02f);
    EXPECT_TRUE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_FALSE(Input::GetKey("a"));
}

TEST(InputTest, ControllerStateCountsFromTheNextFrameAcrossControllers) {
    Engine engine;
    GameControllerState& pads = engine.input().controllers();
    pads.OnConnected(3);
    pads.OnConnected(8);
    pads.OnButton(3, "a", true);
    pads.OnAxis(3, "leftx", 0.4f);
    pads.OnAxis(8, "leftx", -0.9f);
    EXPECT_FALSE(Input::Controllers().GetButton("a")) << "events wait for the next frame";
    engine.RunFrame(0.02f);
    const GameControllerState& seen = Input::Controllers();
    EXPECT_EQ(seen.Count(), 2);
    EXPECT_TRUE(seen.GetButtonDown("a"));
    EXPECT_TRUE(seen.GetButton("a"));
    EXPECT_FLOAT_EQ(seen.GetAxis("leftx"), -0.9f) << "the controller farthest from rest counts";
    EXPECT_FLOAT_EQ(seen.GetAxis("righttrigger"), 0);
    engine.RunFrame(0.02f);
    EXPECT_FALSE(seen.GetButtonDown("a"));
    EXPECT_TRUE(seen.GetButton("a"));

    // Unplugged while held: nothing stays pressed.
    pads.OnDisconnected(3);
    engine.RunFrame(0.02f);
    EXPECT_FALSE(seen.GetButton("a"));
    EXPECT_EQ(seen.Count(), 1);

    // Focus lost: every controller lets go and centres.
    engine.input().ReleaseAll();
    engine.RunFrame(0.02f);
    EXPECT_FLOAT_EQ(seen.GetAxis("leftx"), 0);
}
