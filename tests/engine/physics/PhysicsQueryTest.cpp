/*
 * Checks raycasts and overlap queries against two fixed boxes, one solid and one a trigger, on
 * different layers. SetUp builds both before each test, and the tests then query without running a
 * frame. The ray test walks a table of masks, lengths and starting points; the overlap test probes
 * the boxes and the gap of height 1 between them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Ground on layer 8 filling y in [-1, 0], a trigger zone on layer 9 filling y in [1, 2].
class PhysicsQueries : public support::EngineFixture {
protected:
    void SetUp() override {
        ground = &Box("Ground", {0, -0.5f}, 8, false);
        zone = &Box("Zone", {0, 1.5f}, 9, true);
    }
    Collider2D& Box(const char* name, Vec2 at, int layer, bool trigger) {
        GameObject& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.transform().SetPosition({at.x, at.y, 0});
        auto& box = go.AddComponent<BoxCollider2D>();
        box.SetSize({10, 1});
        box.SetTrigger(trigger);
        return box;
    }

public:
    // These are public because the ray test's table takes their addresses as
    // &PhysicsQueries::ground. A test body belongs to a class derived from the fixture, and C++
    // does not let it form such a pointer to a protected member.
    Collider2D* ground = nullptr;
    Collider2D* zone = nullptr;
};

TEST_F(PhysicsQueries, RaycastFindsTheNearestColliderOnTheMask) {
    struct Case {
        const char* what;
        Vec2 origin;
        float distance;
        LayerMask mask;
        bool hitTriggers;
        // Names the fixture member that should be hit, looked up through this when the case runs;
        // null means that no hit is expected.
        Collider2D* PhysicsQueries::*expected;
        float expectedDistance;
    };
    const Case cases[] = {
        {"all layers", {0, 5}, 100, kAllLayers, true, &PhysicsQueries::zone, 3},
        {"triggers skipped", {0, 5}, 100, kAllLayers, false, &PhysicsQueries::ground, 5},
        {"ground's layer", {0, 5}, 100, Layers::Bit(8), true, &PhysicsQueries::ground, 5},
        {"another layer", {0, 5}, 100, Layers::Bit(10), true, nullptr, 0},
        {"too short", {0, 5}, 4, Layers::Bit(8), true, nullptr, 0},
        {"no end given",
         {0, 5},
         std::numeric_limits<float>::infinity(),
         Layers::Bit(8),
         true,
         &PhysicsQueries::ground,
         5},
        {"starting inside the ground", {0, -0.5f}, 100, Layers::Bit(8), true, nullptr, 0},
        {"starting inside the zone", {0, 1.5f}, 100, kAllLayers, true, &PhysicsQueries::ground, 1.5f},
    };
    for (const Case& c : cases) {
        // The direction has length 2 on purpose: distances must still come back in world units.
        // From y = 5 the ground's top at 0 is 5 away, not 2.5. A collider that contains the origin
        // is not reported, so a ray from inside the zone goes on to the ground.
        std::optional<RaycastHit2D> hit = Physics2D::Raycast(c.origin, {0, -2}, c.distance, c.mask, c.hitTriggers);
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->collider, this->*c.expected) << c.what;
        EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f) << c.what;
        EXPECT_NEAR(hit->point.y, c.origin.y - c.expectedDistance, 1e-3f) << c.what;
        EXPECT_NEAR(hit->normal.y, 1, 1e-4f) << c.what;
        // The fraction is the distance over the ray's length, such as 3 / 100 = 0.03 for the zone.
        // An endless ray has no useful fraction, so it is left out.
        if (std::isfinite(c.distance)) {
            EXPECT_NEAR(hit->fraction, c.expectedDistance / c.distance, 1e-4f) << c.what;
        }
    }
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, 0})) << "no direction, no ray";
}

TEST_F(PhysicsQueries, OverlapsFillTheCallersArrayOnTheMask) {
    std::array<Collider2D*, 4> found{};
    EXPECT_EQ(Physics2D::OverlapPoint({3, -0.5f}, found), 1);
    EXPECT_EQ(found[0], ground);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0.5f}, found), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1.5f}, Layers::Bit(8)), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 1.5f}, kAllLayers, false), nullptr);
    // A radius of 0.6 about y = 0.5 spans -0.1 to 1.1 and reaches both boxes; 0.4 spans 0.1 to 0.9
    // and touches neither.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.6f, found), 2);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.6f, found, kAllLayers, false), 1);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.4f, found), 0);
    std::array<Collider2D*, 1> one{};
    // Two colliders overlap here, but the result is the number written, limited by the array's
    // size.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.6f, one), 1);
}

}  // namespace
