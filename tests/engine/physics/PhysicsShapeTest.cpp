/*
 * Checks how outlines and collider settings become physics shapes. The first tests call
 * DecomposePolygon directly and judge its pieces by size, convexity and total area, or expect an
 * error text. The others put colliders on game objects in an engine of their own and look at the
 * log, the bounds, or where dropped balls come to rest. The helpers build outlines that are hard
 * to cut up: notched, many-sided or wound the other way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ChainCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// An L with ten corners: a bar along the bottom and an arm up the left, outer corners cut.
const std::vector<Vec2> kL = {{0.2f, 0}, {4, 0},       {4, 0.8f},    {3.8f, 1}, {1, 1},
                              {1, 4},    {0.8f, 4.2f}, {0.2f, 4.2f}, {0, 4},    {0, 0.2f}};

// Runs counter-clockwise along the base, then back from right to left with a tip at height 2 and a
// notch at 0.5 for each tooth. Comb(2) gives (0,0), (2,0), (2,2), (1.5,0.5), (1,2), (0.5,0.5).
// Every notch is a reflex corner, so 12 teeth make 26 points of which 12 bend inwards.
std::vector<Vec2> Comb(int teeth) {
    std::vector<Vec2> p{{0, 0}, {static_cast<float>(teeth), 0}};
    for (int i = teeth; i > 0; --i) {
        p.push_back({i - 0.0f, 2});
        p.push_back({i - 0.5f, 0.5f});
    }
    return p;
}

// Counter-clockwise from angle 0. The outline is already convex, so with 60 points it tests the
// limit on corners per piece and not the handling of notches.
std::vector<Vec2> Circle(int n, float r) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * std::numbers::pi_v<float> * i / n;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

std::vector<Vec2> Reversed(std::vector<Vec2> p) { return {p.rbegin(), p.rend()}; }

TEST(PhysicsPolygons, DecompositionGivesSmallConvexPiecesCoveringTheOutline) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"L", kL},
        {"L clockwise", Reversed(kL)},
        {"comb of 12 teeth", Comb(12)},
        {"60-gon", Circle(60, 3)},
        {"repeated and collinear points", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        std::string error;
        // An assertion, because the checks below mean nothing without pieces.
        ASSERT_TRUE(DecomposePolygon(c.outline, pieces, error)) << c.what << ": " << error;
        float area = 0;
        for (const auto& piece : pieces) {
            ASSERT_GE(piece.size(), 3u) << c.what;
            // Eight is Box2D's usual limit on the corners of one polygon.
            ASSERT_LE(piece.size(), 8u) << c.what;
            for (size_t i = 0; i < piece.size(); ++i) {
                Vec2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
                // The cross product of two successive edges is positive at a left turn, so this
                // demands counter-clockwise pieces as well as convex ones. The small negative
                // bound lets rounding through where three points lie on a line.
                EXPECT_GE(Vec2::Cross(b - a, d - b), -1e-5f) << c.what << ": a piece is not convex";
            }
            area += SignedArea(piece);
        }
        // An overlap between pieces would raise the sum and a gap would lower it; for the L the
        // area is 4 + 3.2 less four cut corners of 0.02, or 7.12. The absolute value is for the
        // clockwise outline, whose pieces still come out counter-clockwise.
        EXPECT_NEAR(area, std::fabs(SignedArea(c.outline)), 1e-3f) << c.what << ": pieces cover the outline once";
    }
}

TEST(PhysicsPolygons, DegenerateOutlinesAreRefused) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
    };
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}},
        {"one point repeated", {{1, 1}, {1, 1}, {1, 1}}},
        {"a line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"a bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}},
    };
    // The bow tie has four distinct points, but its edges cross at (1, 1) and its two halves
    // cancel to a signed area of 0. Each refusal must also give a reason in error.
    for (const Case& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        std::string error;
        EXPECT_FALSE(DecomposePolygon(c.outline, pieces, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Box2D asserts (and aborts) on shapes like these; each must be turned away with a log instead.
TEST(PhysicsShapes, BadShapesAreLoggedWithTheirObjectNotPassedOn) {
    struct Case {
        const char* object;
        std::function<void(GameObject&)> add;
    };
    const Case cases[] = {
        {"FlatPolygon",
         [](GameObject& go) {
             go.AddComponent<PolygonCollider2D>().SetPath({{0, 0}, {1, 0}, {2, 0}});
         }},
        {"TwistedPolygon",
         [](GameObject& go) {
             go.AddComponent<PolygonCollider2D>().SetPath({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
         }},
        {"EmptyBox",
         [](GameObject& go) {
             go.AddComponent<BoxCollider2D>().SetSize({0, 1});
         }},
        {"Dot", [](GameObject& go) { go.AddComponent<CircleCollider2D>().SetRadius(0); }},
        {"ShortChain",
         [](GameObject& go) {
             go.AddComponent<ChainCollider2D>().SetPoints({{0, 0}, {0.001f, 0}});
         }},
        {"ShortEdge",
         [](GameObject& go) {
             go.AddComponent<EdgeCollider2D>().SetPoints({{0, 0}, {0, 0}});
         }},
        {"SquashedBox",
         [](GameObject& go) {
             // The box keeps its default size here; the zero scale in y is what leaves it without
             // height.
             go.transform().SetLocalScale({1, 0, 1});
             go.AddComponent<BoxCollider2D>();
         }},
    };
    for (const Case& c : cases) {
        // A new engine and log for each case, so an error found below comes from the object just
        // made. The frame is run before looking, which gives the collider its chance to build and
        // report.
        Engine engine;
        LogCapture log;
        GameObject& go = GameObject::Create(c.object);
        go.AddComponent<Rigidbody2D>();
        c.add(go);
        engine.RunFrame(kStep);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("'") + c.object + "'")) << c.object;
        EXPECT_FALSE(go.GetComponent<Collider2D>()->HasShape()) << c.object;
    }
}

TEST(PhysicsShapes, ABallInTheNotchOfAnLRestsOnTheOutlineNotTheHull) {
    Engine engine;
    GameObject& wall = GameObject::Create("L");
    wall.AddComponent<PolygonCollider2D>().SetPath(kL);
    struct Drop {
        Vec2 from;
        float restY;
    };
    // The rest heights are the surface plus the ball's radius: 1 + 0.2 on the bar and 4.2 + 0.2 on
    // the arm. The convex hull would run from (1, 4) to (4, 0.8) and pass x = 2.5 at y = 2.4, so a
    // ball caught by it could not get down to 1.2.
    const Drop drops[] = {{{2.5f, 3}, 1.2f}, {{0.5f, 6}, 4.4f}};
    std::vector<Rigidbody2D*> balls;
    for (const Drop& d : drops) {
        GameObject& ball = GameObject::Create("Ball");
        ball.transform().SetPosition({d.from.x, d.from.y, 0});
        balls.push_back(&ball.AddComponent<Rigidbody2D>());
        ball.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    }
    for (int i = 0; i < 100; ++i) engine.RunFrame(kStep);
    for (size_t i = 0; i < balls.size(); ++i) {
        // Box2D keeps polygons a skin of 1 cm apart.
        EXPECT_NEAR(balls[i]->position().y, drops[i].restY + 0.01f, 0.02f) << "drop " << i;
        EXPECT_NEAR(balls[i]->position().x, drops[i].from.x, 0.05f) << "drop " << i;
    }
}

TEST(PhysicsShapes, ShapesTakeTheTransformsScaleAndPlace) {
    Engine engine;
    GameObject& body = GameObject::Create("Body");
    body.transform().SetPosition({10, 0, 0});
    body.AddComponent<Rigidbody2D>().SetGravityScale(0);
    GameObject& child = GameObject::Create("Child", &body.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    child.transform().SetLocalScale({2, 3, 1});
    child.transform().SetLocalEulerAngles({0, 0, 90});
    auto& box = child.AddComponent<BoxCollider2D>();
    GameObject& wheel = GameObject::Create("Wheel", &body.transform());
    wheel.transform().SetLocalScale({2, 0.5f, 1});
    auto& circle = wheel.AddComponent<CircleCollider2D>();

    // No frame has run, so the bounds must be right as soon as they are asked for. The centre is
    // the body's 10 plus the child's offset of 1, and the quarter turn swaps the scaled width of 2
    // and height of 3.
    Bounds2D b = box.bounds();
    // Polygons carry Box2D's 1 cm skin.
    EXPECT_NEAR(b.max.x - b.min.x, 3, 0.03f) << "3 high, turned on its side";
    EXPECT_NEAR(b.max.y - b.min.y, 2, 0.03f);
    EXPECT_NEAR(0.5f * (b.min.x + b.max.x), 11, 1e-3f);
    EXPECT_EQ(box.attachedRigidbody(), body.GetComponent<Rigidbody2D>());
    Bounds2D c = circle.bounds();
    // The scales are 2 and 0.5; taking the larger doubles the default circle to a diameter of 2.
    EXPECT_NEAR(c.max.x - c.min.x, 2, 1e-3f) << "a circle takes the larger scale";
}

TEST(PhysicsShapes, ChainGroundIsSolidOnTopAndLetsThingsUpFromBelow) {
    Engine engine;
    GameObject& ground = GameObject::Create("Ground");
    // At x = 2 and x = -2 the chain is 0.2 * 3 / 5 = 0.12 high, so a ball of radius 0.25 rests
    // with its centre near 0.37. The bounds below are loose enough to let it roll a little down
    // the slope.
    ground.AddComponent<ChainCollider2D>().SetPoints({{-5, 0}, {0, 0.2f}, {5, 0}});
    auto drop = [](Vec2 at, Vec2 velocity) {
        GameObject& ball = GameObject::Create("Ball");
        ball.transform().SetPosition({at.x, at.y, 0});
        auto& rb = ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
        rb.SetVelocity(velocity);
        return &rb;
    };
    Rigidbody2D* above = drop({2, 2}, {0, 0});
    // Starts under the chain at 8 m/s upwards, enough to rise about 3.3 at 9.81 m/s² and fall back
    // within the two seconds run. If the chain were solid from below, the ball would end up
    // beneath it.
    Rigidbody2D* below = drop({-2, -1}, {0, 8});
    for (int i = 0; i < 100; ++i) engine.RunFrame(kStep);
    EXPECT_GT(above->position().y, 0.2f);
    EXPECT_LT(above->position().y, 0.5f);
    EXPECT_GT(below->position().y, 0.1f) << "came up through the chain and landed on it";
    EXPECT_LT(below->position().y, 0.5f);
}

}  // namespace
