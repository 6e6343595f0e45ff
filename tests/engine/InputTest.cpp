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
