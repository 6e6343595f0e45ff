/*
 * Checks the collider overlay by drawing it into a triangle batch and comparing the result with
 * what the camera projects. The parameterised test builds one collider per case, runs a frame so
 * the scene is set up, asks the view for its triangles and reduces their vertices to a screen box.
 * That box must match the projected world bounds, and the vertex colours must match the trigger or
 * solid colour. A second test expects an empty batch when the colliders are disabled or out of
 * view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ColliderDebugView.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr int kWidth = 400, kHeight = 300;

struct ScreenBox {
    // Starts inverted, with the minimum sides at the largest float and the maximum sides at the
    // lowest, so the first vertex replaces all four. The sides initialise each other, so left must
    // stay declared before top and right before bottom.
    float left = std::numeric_limits<float>::max(), top = left;
    float right = std::numeric_limits<float>::lowest(), bottom = right;
};

// Every collider kind is outlined where the camera sees it: its outline's pixels span the
// shape's projected bounds, no more (the line width aside) and no less.
struct Case {
    const char* name;
    std::function<void(GameObject&)> add;
    // Must already include the object's position of (1, -1), which the test sets before calling
    // add. A circle of radius 2 therefore spans x from -1 to 3 and y from -3 to 1.
    Vec2 min, max;  // world bounds of the shape
    bool trigger;
};

class ColliderDebugViewTest : public ::testing::TestWithParam<Case> {};

TEST_P(ColliderDebugViewTest, OutlinesTheShapeWhereTheCameraSeesIt) {
    const Case& c = GetParam();
    Engine engine;
    GameObject& eye = GameObject::Create("Main Camera");
    eye.transform().SetPosition({0, 0, -10});
    const Camera& camera = eye.AddComponent<Camera>();
    GameObject& object = GameObject::Create(c.name);
    object.transform().SetPosition({1, -1, 0});
    c.add(object);
    engine.RunFrame(0.02f);

    ColliderDebugView view;
    TriangleBatch batch;
    view.AppendOverlay(batch, kWidth, kHeight);
    // Stops the test here when nothing was drawn, since the box below would keep its inverted
    // start values.
    ASSERT_GT(batch.TriangleCount(), 0u);

    ScreenBox drawn;
    for (const ScreenVertex& v : batch.vertices) {
        drawn.left = std::min(drawn.left, v.x);
        drawn.right = std::max(drawn.right, v.x);
        drawn.top = std::min(drawn.top, v.y);
        drawn.bottom = std::max(drawn.bottom, v.y);
        const Color expected = c.trigger ? view.triggerColor : view.solidColor;
        EXPECT_EQ(v.g, Color::ToByte(expected.g));
        EXPECT_EQ(v.b, Color::ToByte(expected.b));
    }
    // Screen y grows downwards, so the top left corner pairs the smallest x with the largest y.
    // The dereference needs a point in front of the camera, which holds for shapes at z 0 seen
    // from z -10.
    const Vec3 topLeft = *camera.WorldToScreenPoint({c.min.x, c.max.y, 0}, kWidth, kHeight);
    const Vec3 bottomRight = *camera.WorldToScreenPoint({c.max.x, c.min.y, 0}, kWidth, kHeight);
    const float slack = ColliderDebugView::kLineWidthPixels;
    EXPECT_NEAR(drawn.left, topLeft.x, slack);
    EXPECT_NEAR(drawn.right, bottomRight.x, slack);
    EXPECT_NEAR(drawn.top, topLeft.y, slack);
    EXPECT_NEAR(drawn.bottom, bottomRight.y, slack);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ColliderDebugViewTest,
    ::testing::Values(
        Case{"Circle", [](GameObject& o) { o.AddComponent<CircleCollider2D>().SetRadius(2); }, {-1, -3}, {3, 1}, false},
        Case{"Box",
             [](GameObject& o) {
                 // Without gravity the body stays put during the frame, so the expected bounds
                 // still hold.
                 o.AddComponent<Rigidbody2D>().SetGravityScale(0);
                 o.AddComponent<BoxCollider2D>().SetSize({4, 2});
             },
             {-1, -2},
             {3, 0},
             false},
        Case{"ConcavePolygon",
             [](GameObject& o) {
                 // The notch at (2, 1) lies inside the bounds, so the box is set by the outer
                 // corners alone: x 0 to 4 and y 0 to 3, shifted to 1 to 5 and -1 to 2.
                 o.AddComponent<PolygonCollider2D>().SetPath({{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}});
             },
             {1, -1},
             {5, 2},
             false},
        Case{"Edge",
             [](GameObject& o) {
                 o.AddComponent<EdgeCollider2D>().SetPoints({{-2, 0}, {0, 1}, {3, 0}});
             },
             {-1, -1},
             {4, 0},
             false},
        Case{"Chain",
             [](GameObject& o) {
                 o.AddComponent<ChainCollider2D>().SetPoints({{-3, 0}, {0, -2}, {2, 0}});
             },
             {-2, -3},
             {3, -1},
             false},
        Case{"Trigger",
             [](GameObject& o) {
                 auto& box = o.AddComponent<BoxCollider2D>();
                 box.SetSize({2, 2});
                 box.SetTrigger(true);
             },
             {0, -2},
             {2, 0},
             true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ColliderDebugView, LeavesOutDisabledCollidersAndWhatIsBehindTheCamera) {
    Engine engine;
    GameObject& eye = GameObject::Create("Main Camera");
    eye.transform().SetPosition({0, 0, -10});
    eye.AddComponent<Camera>();
    GameObject::Create("Off").AddComponent<CircleCollider2D>().SetEnabled(false);
    GameObject& behind = GameObject::Create("Behind");
    // The camera sits at z -10 and looks towards positive z, so z -20 is behind it.
    behind.transform().SetPosition({0, 0, -20});
    behind.AddComponent<BoxCollider2D>();
    engine.RunFrame(0.02f);
    ColliderDebugView view;
    TriangleBatch batch;
    view.AppendOverlay(batch, kWidth, kHeight);
    EXPECT_EQ(batch.TriangleCount(), 0u);
}

}  // namespace
