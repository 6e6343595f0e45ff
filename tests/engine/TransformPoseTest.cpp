#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyPose.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TransformPoseTest : public support::EngineFixture {};

// What one level of InverseTransformPoint computes when it turns the point, bit for bit.
Vec3 ThroughLevel(Vec3 world, Vec3 localPosition) {
    const Vec3 r = Quat{}.Inverse() * (world - localPosition);
    return {r.x * 1.0f, r.y * 1.0f, r.z * 1.0f};
}

bool SameBits(Vec3 a, Vec3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// An unturned parent may pass points through without turning them, but only where the turn would
// not have changed a bit: a signed zero or an infinity must come out as the turn makes it.
TEST_F(TransformPoseTest, UnturnedParentsMapPointsAsTheTurnWould) {
    Transform& root = GameObject::Create("Root").transform();
    Transform& unit = GameObject::Create("Unit", &root).transform();
    unit.SetLocalPosition({5, 3, 0});
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    const struct {
        const char* name;
        Vec3 world;
    } cases[] = {
        {"ordinary", {12.5f, -7.25f, 0.9f}},
        {"on the plane", {12.5f, 4, 0}},
        {"negative zero depth", {12.5f, 4, -0.0f}},
        {"at the unit's origin", {5, 3, 0}},
        {"negative zero across", {-0.0f, -0.0f, -0.0f}},
        {"denormal", {5 + kTiny, kTiny, -kTiny}},
        {"infinite", {kInf, 1, -kInf}},
        {"not a number", {kNaN, 2, 0}},
    };
    for (const auto& c : cases) {
        const Vec3 expected = ThroughLevel(ThroughLevel(c.world, {0, 0, 0}), {5, 3, 0});
        const Vec3 got = unit.InverseTransformPoint(c.world);
        EXPECT_TRUE(SameBits(got, expected)) << c.name << ": " << got.x << ' ' << got.y << ' ' << got.z;
    }
}

// A pose read alone leaves the world matrix unbuilt; whatever places a child or a point must
// still see the parent's latest turn and scale, not the matrix it had before.
TEST_F(TransformPoseTest, ChildrenAndPointsFollowAParentReadOnlyForItsPose) {
    Transform& parent = GameObject::Create("Parent").transform();
    Transform& child = GameObject::Create("Child", &parent).transform();
    child.SetLocalPosition({1, 1, 0});
    parent.SetPosition({1, 2, 0});
    EXPECT_NEAR(child.position().x, 2, 1e-5f);  // builds the matrix once, unturned

    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 3, 1});
    parent.position();
    const Vec3 p = child.position();
    EXPECT_NEAR(p.x, -2, 1e-5f);
    EXPECT_NEAR(p.y, 4, 1e-5f);

    parent.SetLocalScale({1, 1, 1});
    parent.rotation();
    const Vec3 q = parent.TransformPoint({1, 1, 0});
    EXPECT_NEAR(q.x, 0, 1e-5f);
    EXPECT_NEAR(q.y, 3, 1e-5f);

    // The inverse scale is kept with the scale, a zero one included.
    parent.SetLocalScale({4, 0, 1});
    const Vec3 back = parent.InverseTransformPoint(parent.TransformPoint({0.5f, 7, 0}));
    EXPECT_NEAR(back.x, 0.5f, 1e-5f);
    EXPECT_EQ(back.y, 0);
    child.SetPosition({3, 5, 0});
    EXPECT_NEAR(child.localPosition().x, (5 - 2) / 4.0f, 1e-5f);
}

// The change stamp stands in for comparing poses: a parent moved again while its pose is still
// stale must still count as a move of the body below it.
TEST_F(TransformPoseTest, ABodyUnderAMovedParentCountsAsMoved) {
    Transform& parent = GameObject::Create("Unit").transform();
    Transform& body = GameObject::Create("Wheel", &parent).transform();
    BodyPose pose;
    pose.Write(body, {2, 1}, 0.5f);
    EXPECT_FALSE(pose.TransformMoved(body));

    parent.SetPosition({1, 0, 0});
    parent.SetPosition({1, 0, 0});
    EXPECT_TRUE(pose.TransformMoved(body));

    pose.Write(body, {2, 1}, 0.5f);
    parent.SetPosition({1, 0, 0});  // set, but to where it was
    EXPECT_FALSE(pose.TransformMoved(body));
    parent.SetPosition({0, 0, 0});
    parent.SetLocalEulerAngles({0, 0, 30});
    EXPECT_TRUE(pose.TransformMoved(body));
}

}  // namespace
