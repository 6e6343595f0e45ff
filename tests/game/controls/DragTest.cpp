/*
 * Drives a UI box with simulated mouse input and checks that it moves by as much as the pointer
 * does, even when gripped away from its centre. Each input call is followed by a frame, because
 * the checks read the state which that frame leaves behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjects.h"
#include "game/controls/Drag.h"

namespace {

using engine::Vec2;

// A box on a 1920 × 1080 canvas, dragged by the mouse through the real pointer routing.
TEST(DragTest, TheBoxKeepsTheGripPointUnderThePointerAndForgetsItAtTheEnd) {
    engine::Engine engine;
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas");
    engine::ui::RectTransform& box = engine::ui::CreateRect("Box", canvas.transform(), {200, 100});
    box.gameObject().AddComponent<engine::ui::Image>();
    auto& drag = box.gameObject().AddComponent<game::Drag>();
    box.SetAnchoredPosition({300, -100});
    engine.RunFrame(1 / 60.f);

    const Vec2 grip = box.ScreenCenter() + Vec2{40, 20};  // off the centre
    const int mouse = engine::InputState::kMousePointerId;
    engine.input().OnPointerDown(mouse, grip);
    engine.RunFrame(1 / 60.f);
    // Each step is measured from the grip, not from the step before, so the box is expected at its
    // start plus the current step alone: {150, -80} gives (450, -180).
    for (Vec2 step : {Vec2{30, 0}, Vec2{150, -80}, Vec2{-400, 260}}) {
        engine.input().OnPointerMove(mouse, grip + step);
        engine.RunFrame(1 / 60.f);
        const Vec2 at = box.anchoredPosition();
        EXPECT_NEAR(at.x, 300 + step.x, 0.01f);
        EXPECT_NEAR(at.y, -100 + step.y, 0.01f);
    }
    engine.input().OnPointerUp(mouse, grip + Vec2{-400, 260});
    engine.RunFrame(1 / 60.f);
    EXPECT_EQ(drag.offset, Vec2{});
}

}  // namespace
