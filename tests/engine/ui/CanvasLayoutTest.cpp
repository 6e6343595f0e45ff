/*
 * Checks where interface boxes end up on screen as the screen size, scaler setting, anchors,
 * transforms and parent size change. A box's position comes from its anchors and offsets inside
 * its parent, in canvas units, and the canvas scale then turns units into pixels. Both scaling
 * tests share one table of screens. The remaining tests work with the canvas centre at pixel (960,
 * 540), where one unit is one pixel, so expected values can be added up by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class CanvasLayoutTest : public uitest::UiTest {};

struct ScaleCase {
    int width, height;
    float match;
    // With a 1920 × 1080 reference this is (width / 1920)^(1 - match) × (height / 1080)^match. A
    // 1080 × 1920 screen with match 0 gives 1080 / 1920 = 0.5625.
    float scale;
};

const ScaleCase kScales[] = {
    {1920, 1080, 0, 1},
    {3840, 2160, 0, 2},
    {960, 540, 1, 0.5f},
    {1280, 1080, 0, 2.0f / 3},      // narrower: following the width shrinks everything
    {1280, 1080, 1, 1},             // ... following the height keeps it
    {2400, 1080, 0.5f, 1.118034f},  // a tall phone blends both on a log scale: sqrt(1.25 * 1)
    {1080, 1920, 0, 0.5625f},
};

TEST_F(CanvasLayoutTest, TheScalerMapsTheReferenceResolutionOntoTheScreen) {
    auto* scaler = canvas.gameObject().GetComponent<CanvasScaler>();
    for (const ScaleCase& c : kScales) {
        Screen::SetSize(c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
        // The canvas size is in units, so multiplying by the scale must give back the pixels: 1280
        // × 1080 at 2/3 is a canvas of 1920 × 1620 units.
        Vec2 size = canvas.size();
        EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.width), 0.01f);
        EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.height), 0.01f);
    }
}

// A 200 × 100 badge held 20 units in from the top-right corner, on screens of other shapes.
TEST_F(CanvasLayoutTest, AnchoredBoxesKeepTheirCornerOnEveryScreen) {
    RectTransform& badge = CreateRect("Badge", canvas.transform(), {200, 100});
    // With both anchors and the pivot on one corner, the anchored position is the gap between the
    // box's corner and the canvas's. At scale 2 on a 3840-pixel-wide screen the right edge lands
    // at 3800.
    badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
    badge.SetAnchoredPosition({-20, -20});
    RectTransform& bar = CreateRect("Bar", canvas.transform(), {0, 50});
    // The anchors are a full canvas width apart, so the size's x of 0 is added to that width; they
    // share one height, so 50 is the real height.
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    for (const ScaleCase& c : kScales) {
        Screen::SetSize(c.width, c.height);
        canvas.gameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        canvas.Layout();
        const float s = c.scale, w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        Rect r = badge.ScreenRect();
        EXPECT_NEAR(r.xMax(), w - 20 * s, 0.05f) << c.width << "x" << c.height;
        EXPECT_NEAR(r.yMax(), h - 20 * s, 0.05f);
        EXPECT_NEAR(r.width, 200 * s, 0.05f);
        EXPECT_NEAR(r.height, 100 * s, 0.05f);
        Rect b = bar.ScreenRect();
        EXPECT_NEAR(b.xMin(), 0, 0.05f) << "a stretched bar spans the screen";
        EXPECT_NEAR(b.width, w, 0.05f);
        EXPECT_NEAR(b.yMin(), 0, 0.05f);
        EXPECT_NEAR(b.height, 50 * s, 0.05f);
    }
}

TEST_F(CanvasLayoutTest, HitTestsFollowScaleAndRotation) {
    RectTransform& stick = CreateRect("Stick", canvas.transform(), {400, 40});
    EXPECT_TRUE(stick.ContainsScreenPoint(At({190, 0})));
    EXPECT_FALSE(stick.ContainsScreenPoint(At({0, 100})));
    // A quarter turn stands the 400 × 40 box upright, so its reach of 200 units from the centre
    // moves from x to y.
    stick.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(stick.ContainsScreenPoint(At({190, 0})));
    EXPECT_TRUE(stick.ContainsScreenPoint(At({0, 190})));
    // A press that shrinks the box (and flattens its depth, as interface tweens do) shrinks the hit.
    stick.transform().SetLocalScale({0.5f, 0.5f, 0});
    EXPECT_TRUE(stick.ContainsScreenPoint(At({0, 90})));
    EXPECT_FALSE(stick.ContainsScreenPoint(At({0, 110})));
    auto corners = stick.GetWorldCorners();
    // The order follows the box's own corners, not the screen's. Local (-200, -20) halves to
    // (-100, -10) and turns to (10, -100), which is now at the lower right.
    EXPECT_NEAR(corners[0].x, 960 + 10, 0.01f) << "bottom-left comes first";
    EXPECT_NEAR(corners[0].y, 540 - 100, 0.01f);
}

TEST_F(CanvasLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& panel = CreateRect("Panel", canvas.transform(), {300, 300});
    panel.anchorMin = panel.anchorMax = {0, 0};  // the anchor sits at the canvas's lower-left
    panel.SetAnchoredPosition({200, 150});
    EXPECT_EQ(panel.transform().localPosition(), Vec3(200 - 960, 150 - 540, 0))
        << "local positions are relative to the parent's pivot";
    // A slide tween writes the local position; the layout keeps it and reports the new anchored one.
    panel.transform().SetLocalPosition({0, -1100, 0});
    canvas.Layout();
    EXPECT_EQ(panel.transform().localPosition(), Vec3(0, -1100, 0));
    // The anchor is at (-960, -540) from the canvas centre, so local (0, -1100) reads back as (0 +
    // 960, -1100 + 540).
    EXPECT_EQ(panel.anchoredPosition(), Vec2(960, -560));
}

TEST_F(CanvasLayoutTest, StretchedChildrenFollowTheirParentsSize) {
    RectTransform& parent = CreateRect("Parent", canvas.transform(), {400, 200});
    RectTransform& child = CreateRect("Child", parent.transform());
    child.StretchToParent();
    child.SetOffsetMin({10, 10});
    child.SetOffsetMax({-10, -30});
    // The offsets move the lower-left and upper-right corners from the parent's: 400 - 10 - 10 =
    // 380 and 200 - 10 - 30 = 160.
    EXPECT_EQ(child.rect().size(), Vec2(380, 160));
    // The size is written straight to the field with no Layout call, and the child's rect must
    // still follow at the next read.
    parent.sizeDelta = {600, 300};
    EXPECT_EQ(child.rect().size(), Vec2(580, 260));
    Rect r = child.ScreenRect();
    EXPECT_NEAR(r.xMin(), 960 - 300 + 10, 0.01f);
    EXPECT_NEAR(r.yMax(), 540 + 150 - 30, 0.01f);
    // This sets the final width, not a difference from the 600-unit parent, even though the child
    // is stretched.
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(child.rect().width, 100);
}

}  // namespace
