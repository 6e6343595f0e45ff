/*
 * Drags a horizontal scroll view with a simulated pointer and checks where its content goes.
 * Build() must run first, since it sets the pointers the other helpers and the tests use. Drag()
 * then moves the content and may keep hold of it, Release() lets go, and Settle() runs frames
 * until gliding or springing should be over. Five cells make the content 5 × 300 + 4 × 20 = 1580
 * wide, 780 more than the view, so X() runs from 0 at the start to -780 at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kCell = 300, kGap = 20, kView = 800;

// An 800-wide list of 300-wide cells in one row, 20 apart, content held at the view's left.
class ScrollRectTest : public uitest::UiTest {
protected:
    void Build(int cells) {
        ui::Image& view = Box("Scroll", {0, 0}, {kView, 300});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->vertical = false;
        RectTransform& c = CreateRect("Content", view.transform(), {0, 300});
        // Anchored and pivoted at the left, the content has its left edge on the view's when x is
        // 0, and scrolling towards the end makes x negative.
        c.anchorMin = c.anchorMax = c.pivot = {0, 0.5f};
        grid = &c.gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {kCell, kCell};
        grid->spacing = {kGap, 0};
        grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
        grid->constraintCount = 1;
        grid->fitWidthToContent = true;
        for (int i = 0; i < cells; ++i) CreateRect("Cell" + std::to_string(i), c.transform());
        scroll->content = &c;
        content = &c;
        // The content starts with width 0 and gets its real width from the grid here, so the
        // scroll range is known before the first drag.
        canvas.Layout();
    }
    // Drags from the view's centre by dx over a few frames, then lets go.
    void Drag(float dx, int frames = 3, bool release = true) {
        Down(-1, {0, 0});
        Frame();
        MoveTo(-1, {dx > 0 ? 20.0f : -20.0f, 0});  // past the threshold: the drag starts here
        Frame();
        // The steps start from the 20 units already spent on the threshold: a dx of -300 over 3
        // frames goes to -120, -220 and -320. The content follows from where the drag began, so it
        // moves by dx itself.
        for (int i = 1; i <= frames; ++i) {
            MoveTo(-1, {(dx > 0 ? 20.0f : -20.0f) + dx * static_cast<float>(i) / frames, 0});
            Frame();
        }
        if (release) Release(dx);
    }
    // Lets go where a drag of dx left the pointer.
    void Release(float dx) {
        Up(-1, {(dx > 0 ? 20.0f : -20.0f) + dx, 0});
        Frame();
    }
    void Settle(float seconds = 3) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }
    float X() const { return content->anchoredPosition().x; }

    ScrollRect* scroll = nullptr;
    GridLayoutGroup* grid = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, TheOneRowGridPlacesActiveCellsAndSizesTheContent) {
    Build(5);
    content->transform().GetChild(3)->gameObject().SetActive(false);
    canvas.Layout();
    EXPECT_EQ(content->rect().width, 4 * kCell + 3 * kGap);
    // Cell 3 is inactive and takes no slot, so cell 4 moves up to 960. The -1 marks the cell the
    // loop skips.
    const float expectedLeft[] = {0, kCell + kGap, 2 * (kCell + kGap), -1, 3 * (kCell + kGap)};
    for (int i = 0; i < 5; ++i) {
        if (expectedLeft[i] < 0) continue;
        auto* cell = content->transform().GetChild(i)->gameObject().GetComponent<RectTransform>();
        // Positions are cell centres measured from the content's top left corner with y upwards,
        // so cell 1 is at (470, -150).
        EXPECT_EQ(cell->anchoredPosition(), Vec2(expectedLeft[i] + kCell / 2, -kCell / 2)) << i;
        EXPECT_EQ(cell->rect().size(), Vec2(kCell, kCell));
    }
}

TEST_F(ScrollRectTest, AHeldDragMovesTheContentWithThePointer) {
    Build(5);
    Drag(-300, 3, false);
    EXPECT_NEAR(X(), -300, 0.01f);
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 300 / (5 * kCell + 4 * kGap - kView), 1e-4f);
    Up(-1, {-320, 0});
    Frame();
    EXPECT_FALSE(scroll->isDragging());
}

struct EdgeCase {
    const char* what;
    ScrollRect::MovementType movement;
    float drag;
    float lowestWhileHeld, highestWhileHeld;  // where the content may be while the pointer holds it
    float rest;
};

TEST_F(ScrollRectTest, PastTheEndsTheContentStopsOrSpringsBack) {
    // The end is at -780. Clamped content must stop exactly there or at 0, while elastic content
    // must go at least 1 unit past but less far than the pointer.
    const float end = -(5 * kCell + 4 * kGap - kView);
    const EdgeCase cases[] = {
        {"clamped at the start", ScrollRect::MovementType::Clamped, 200, 0, 0, 0},
        {"clamped at the end", ScrollRect::MovementType::Clamped, -2000, end, end, end},
        {"elastic at the start gives a little, then springs back", ScrollRect::MovementType::Elastic, 200, 1, 199, 0},
        {"elastic at the end", ScrollRect::MovementType::Elastic, -2000, end - 1999, end - 1, end},
    };
    for (const EdgeCase& c : cases) {
        Build(5);
        scroll->movementType = c.movement;
        Drag(c.drag, 3, false);
        EXPECT_GE(X(), c.lowestWhileHeld - 0.01f) << c.what;
        EXPECT_LE(X(), c.highestWhileHeld + 0.01f) << c.what;
        Release(c.drag);
        Settle();
        EXPECT_NEAR(X(), c.rest, 0.5f) << c.what;
        EXPECT_EQ(scroll->velocity(), Vec2{}) << c.what;
        // The next case builds a view at the same place, and this one would still be there to take
        // part in the press.
        GameObject::DestroyImmediate(&scroll->gameObject());
    }
}

TEST_F(ScrollRectTest, AFlingGlidesOnAfterReleaseAndSlowsToAStop) {
    Build(5);
    Time::SetTimeScale(0);  // a paused game still scrolls its menus
    Drag(-200, 2);
    const float released = X();
    EXPECT_LT(scroll->velocity().x, -100) << "a fast drag leaves the content moving";
    Frame();
    EXPECT_LT(X(), released) << "it keeps going after the finger lifts";
    Settle();
    // Compared with exactly zero: the glide has to end, not just become too slow to see.
    EXPECT_EQ(scroll->velocity(), Vec2{});
    EXPECT_GE(X(), -(5 * kCell + 4 * kGap - kView) - 0.5f);
    scroll->inertia = false;
    // The content has glided left from about -200, so moving it 150 to the right keeps it short of
    // the start. No spring can then blur the check that it stands still.
    Drag(150, 2);
    const float stopped = X();
    Frame();
    EXPECT_EQ(X(), stopped) << "without inertia the content stops with the finger";
}

TEST_F(ScrollRectTest, NormalizedPositionMapsOntoTheScrollableRange) {
    Build(5);
    const float range = 5 * kCell + 4 * kGap - kView;
    for (float n : {1.0f, 0.5f, 0.0f}) {
        scroll->SetHorizontalNormalizedPosition(n);
        EXPECT_NEAR(X(), -n * range, 0.01f) << n;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), n, 1e-4f) << n;
    }
    // The loop ended with n = 0, so the content is at 0 here. Had StopMovement() left the velocity
    // in place, the next frame would move it.
    scroll->SetVelocity({-500, 0});
    scroll->StopMovement();
    Frame();
    EXPECT_EQ(X(), 0);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewRestsAtItsPivotSide) {
    Build(2);
    // Two cells are 620 wide in a view of 800, so the range would be negative. The position reads
    // 0, and a drag springs back to 0.
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
    Drag(-150);
    Settle();
    EXPECT_NEAR(X(), 0, 0.5f);
}

}  // namespace
