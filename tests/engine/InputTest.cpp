/*
 * Feeds raw key, mouse and finger events to an engine and checks what the polling calls report
 * frame by frame. Events are queued and take effect in the next RunFrame, which also ends the
 * one-frame down and up flags of the frame before. The tests therefore alternate events, a frame
 * and checks.
 */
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

TEST(InputTest, AClickWithinOneFrameIsBothAPressAndARelease) {
    Engine engine;
    engine.input().OnPointerMove(InputState::kMousePointerId, {10, 20});
    engine.input().OnPointerDown(InputState::kMousePointerId, {10, 20});
    engine.input().OnPointerUp(InputState::kMousePointerId, {12, 20});
    engine.RunFrame(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Down and up are both reported for this frame although the button is not held at its end.
    // Code that polls only GetMouseButton would miss the click.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(12, 20));
    ASSERT_EQ(engine.input().pointerEvents().size(), 3u) << "the interface replays every event in order";
    engine.RunFrame(0.02f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(engine.input().pointerEvents().empty());
    EXPECT_EQ(Input::mousePosition(), Vec2(12, 20)) << "the mouse stays where it was";
}

TEST(InputTest, LosingFocusReleasesHeldPointers) {
    Engine engine;
    engine.input().OnFingerDown(42, {100, 100});
    engine.RunFrame(0.02f);
    EXPECT_EQ(Input::touchCount(), 1);
    engine.input().OnFingerDown(43, {200, 100});  // touched just before the focus went
    // The press of finger 43 is still queued at this point. It must be dropped or released too, or
    // the next frame would show a touch nobody lifts.
    engine.input().ReleaseAll();
    engine.RunFrame(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The same device finger touching again starts afresh as pointer 0.
    engine.input().OnFingerDown(42, {5, 5});
    engine.RunFrame(0.02f);
    // Pointer numbers are handed out afresh, apart from the device's own 42, so the finger is
    // looked up as 0. The check comes before the dereference below.
    ASSERT_NE(engine.input().FindPointer(0), nullptr);
    EXPECT_TRUE(engine.input().FindPointer(0)->pressedThisFrame);
}
