/*
 * Checks that the art of a bike and rider covers the shapes they collide with, can be recoloured
 * in place, and follows the suspension. The drawn meshes are flattened into world triangles, and
 * points are then tested against them. OutlineSamples supplies the points from the colliders,
 * while the suspension test works its points out from the bike's geometry. Drawing has to be
 * prepared after the last movement, which WorldTriangles does itself before it reads a mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/art/BikeArt.h"
#include "game/art/ParticleArt.h"
#include "game/art/RiderUnitArt.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/BikeAndCharacter.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using G = game::GlobalValuesManager;

namespace {

using support::kFrame;
using support::kRideHeight;
constexpr float kInset = 0.006f;  // m: samples sit just inside each collider's edge

struct Triangle {
    Vec2 a, b, c;
};

// What the unit paints this frame, in world space.
std::vector<Triangle> WorldTriangles(GameObject& unit) {
    support::PrepareForDraw(unit);
    std::vector<Triangle> out;
    for (const engine::Drawable* d : unit.GetComponentsInChildren<engine::Drawable>()) {
        // A drawable that is switched off paints nothing, so it must not count as cover.
        const engine::Mesh* mesh = d->isActiveAndEnabled() ? d->DrawnMesh() : nullptr;
        if (!mesh) continue;
        const engine::Affine toWorld = engine::Affine::LocalToWorld(d->transform());
        // Depth is dropped, so a point counts as covered wherever a triangle lies in front of or
        // behind it.
        auto at = [&](std::uint32_t i) { return toWorld.Apply(mesh->vertices[i].position).xy(); };
        for (size_t k = 0; k + 2 < mesh->indices.size(); k += 3) {
            out.push_back({at(mesh->indices[k]), at(mesh->indices[k + 1]), at(mesh->indices[k + 2])});
        }
    }
    return out;
}

bool Covered(const std::vector<Triangle>& triangles, Vec2 p) {
    for (const Triangle& t : triangles) {
        if (engine::shapes::PointInTriangle(p, t.a, t.b, t.c)) return true;
    }
    return false;
}

// Points just inside the outline of the object's solid colliders, in world space; switched-off ones
// only when asked (the rider's parts ride with theirs off).
std::vector<Vec2> OutlineSamples(const GameObject& body, bool includeOff) {
    std::vector<Vec2> local;
    for (const auto* box : body.GetComponents<engine::BoxCollider2D>()) {
        // Triggers are left out even when switched-off colliders are asked for, because they are
        // not solid.
        if ((!box->enabled() && !includeOff) || box->isTrigger()) continue;
        const float a = box->angle() * engine::kDegToRad;
        // These are the box's own axes, y being x turned by a quarter: at 90 degrees x is (0, 1)
        // and y is (-1, 0).
        const Vec2 x{std::cos(a), std::sin(a)}, y{-x.y, x.x};
        // Each half side shrinks by the inset, so that rounding at the very edge does not make a
        // point look bare.
        const Vec2 half = box->size() * 0.5f - Vec2{kInset, kInset};
        constexpr int kPerEdge = 8;
        for (int i = 0; i <= kPerEdge; ++i) {
            // u runs from -1 to 1 in steps of 0.25. Its nine values each give a point on all four
            // sides, 36 in total, with each corner taken twice.
            const float u = -1 + 2.0f * static_cast<float>(i) / kPerEdge;
            for (Vec2 q : {Vec2{u * half.x, half.y}, Vec2{u * half.x, -half.y}, Vec2{half.x, u * half.y},
                           Vec2{-half.x, u * half.y}}) {
                local.push_back(box->offset() + x * q.x + y * q.y);
            }
        }
    }
    for (const auto* circle : body.GetComponents<engine::CircleCollider2D>()) {
        if ((!circle->enabled() && !includeOff) || circle->isTrigger()) continue;
        constexpr int kAround = 48;
        for (int i = 0; i < kAround; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kAround;
            // 48 points stand 7.5 degrees apart on a circle drawn in by the inset.
            local.push_back(circle->offset() + Vec2{std::cos(a), std::sin(a)} * (circle->radius() - kInset));
        }
    }
    std::vector<Vec2> world;
    world.reserve(local.size());
    // The samples were gathered in the object's own space; its position, turn and scale are
    // applied once here, for boxes and circles alike.
    for (Vec2 p : local) world.push_back(body.transform().TransformPoint(Vec3(p)).xy());
    return world;
}

using RiderUnitArtTest = support::RiderOnGround;

TEST_F(RiderUnitArtTest, ArtCoversEveryBodyWhereItCollides) {
    struct Case {
        const char* what;
        Vec3 spawn;
        float turn;      // degrees
        bool thrownOff;  // a crash throws the rider off and switches his colliders on
        float seconds;   // ridden before looking
    };
    const Case cases[] = {
        {"riding on the ground", {0, kRideHeight, 0}, 0, false, 0.5f},
        {"rolled over in the air, rider thrown", {0, 6, 0}, 160, true, 0.2f},
    };
    struct Body {
        const char* path;
        bool ofRider;
    };
    const Body bodies[] = {{"Bike", false},
                           {"Bike/BackWheel", false},
                           {"Bike/FrontWheel", false},
                           {"Character/Head", true},
                           {"Character/Torso", true},
                           {"Character/UpperArm", true},
                           {"Character/LowerArm", true},
                           {"Character/UpperLeg", true},
                           {"Character/LowerLeg", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::BikeAndCharacter& unit = Spawn(c.spawn.x, c.spawn.y, c.turn);
        game::AttachRiderUnitArt(unit.gameObject(), 3);
        // The rider is thrown after the art is attached, so the art must keep to parts that no
        // longer ride on the bike.
        if (c.thrownOff) unit.DisconnectCharacterFromBike(*unit.Bike, *unit.Character, true);
        Run(c.seconds);

        // The triangles of the whole unit are taken together, so a body may also be covered by the
        // art of its neighbour, as an arm may be by the torso.
        const std::vector<Triangle> drawn = WorldTriangles(unit.gameObject());
        for (const Body& b : bodies) {
            const char* name = b.path;
            engine::Transform* body = unit.transform().Find(name);
            ASSERT_NE(body, nullptr) << name;
            // Switched-off colliders are sampled for the rider's parts but not for the bike's, so
            // a bike part whose colliders are all off yields no points and fails the next check.
            const std::vector<Vec2> samples = OutlineSamples(body->gameObject(), b.ofRider);
            // No samples would mean no bare points, and the body would pass without having been
            // looked at.
            EXPECT_FALSE(samples.empty()) << name << " has no collider";
            int bare = 0;
            for (Vec2 p : samples) bare += Covered(drawn, p) ? 0 : 1;
            EXPECT_EQ(bare, 0) << name << ": " << bare << " of " << samples.size() << " outline points undrawn";
        }
        // The unit is removed at once so that the next case starts without it in the world.
        GameObject::DestroyImmediate(&unit.gameObject());
    }
}

bool MeshHasColour(const engine::Mesh& mesh, engine::Color c) {
    for (const engine::MeshVertex& v : mesh.vertices) {
        if (v.color == c) return true;
    }
    return false;
}

TEST_F(RiderUnitArtTest, DressingAgainRecoloursWithoutAddingArt) {
    game::BikeAndCharacter& unit = Spawn(0, kRideHeight);
    GameObject& root = unit.gameObject();
    game::AttachRiderUnitArt(root, 1);
    Run(0.1f);
    // Objects that are switched off are counted as well, or a duplicate hidden among them would go
    // unnoticed.
    const size_t drawables = root.GetComponentsInChildren<engine::Drawable>(true).size();

    game::AttachRiderUnitArt(root, 9);
    Run(0.1f);
    EXPECT_EQ(root.GetComponentsInChildren<engine::Drawable>(true).size(), drawables);
    support::PrepareForDraw(root);
    const auto& frame = *root.transform().Find("Bike/Art")->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(MeshHasColour(*frame.mesh, game::BikePalette(9).body));
    // The old colour has to be gone too; finding the new one alone would also fit a mesh that had
    // merely been added to.
    EXPECT_FALSE(MeshHasColour(*frame.mesh, game::BikePalette(1).body));
    const auto& torso =
        *root.transform().Find("Character/Torso/Art")->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(MeshHasColour(*torso.mesh, game::BikePalette(9).rider.suit));

    // Every effect is drawn, the ones still switched off included.
    for (const auto* system : root.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        const auto* art = system->gameObject().GetComponent<game::ParticleArt>();
        ASSERT_NE(art, nullptr) << system->gameObject().name();
        // Having an art beside it is not enough: the art must point at the system on its own
        // object.
        EXPECT_EQ(art->system.Get(), system);
    }
}

// The fork and the swing arm reach whatever the suspension does to their wheel.
TEST(SuspensionArtTest, LinksFollowTheirWheel) {
    engine::Engine engine;
    // There is no physics here: the wheels are bare objects moved by hand, so each position of the
    // suspension is exact.
    const game::BikeGeometry g;
    GameObject& bike = GameObject::Create("Bike");
    // The bike stands away from the origin and is turned by 25 degrees, so a link that mixed up
    // bike space and world space would miss its wheel.
    bike.transform().SetPosition({3, 2, 0});
    bike.transform().SetEulerAngles({0, 0, 25});
    GameObject& front = GameObject::Create("FrontWheel", &bike.transform());
    GameObject& back = GameObject::Create("BackWheel", &bike.transform());
    GameObject& arm = GameObject::Create("BikeBack", &bike.transform());
    arm.transform().SetLocalPosition(Vec3(g.bikeBackPivot));

    auto& fork = GameObject::Create("ForkArt", &bike.transform()).AddComponent<game::ForkArt>();
    fork.wheel = &front;
    fork.top = game::BikeArt::ForkTop(g);
    fork.suspensionAngle = g.frontSuspensionAngle;
    auto& swing = arm.AddComponent<game::SwingArmArt>();
    swing.wheel = &back;
    swing.frame = &bike;

    const float a = g.frontSuspensionAngle * engine::kDegToRad;
    // The front wheel travels along this unit vector in the bike's space, while the back wheel
    // moves straight up and down. With a travel of 0.3 the front axle lies 0.3 m along the axis
    // from its rest position.
    const Vec2 forkAxis{std::cos(a), std::sin(a)};
    struct Case {
        const char* what;
        float frontTravel, backTravel;  // m up the suspension axis
    };
    for (const Case& c : {Case{"at rest", 0, 0}, Case{"compressed", 0.3f, 0.2f}, Case{"hanging out", -0.12f, -0.1f}}) {
        SCOPED_TRACE(c.what);
        const Vec2 frontAxle = g.frontWheelPosition + forkAxis * c.frontTravel;
        const Vec2 backAxle = g.backWheelPosition + Vec2{0, c.backTravel};
        front.transform().SetLocalPosition(Vec3(frontAxle));
        back.transform().SetLocalPosition(Vec3(backAxle));
        // The frame runs after the wheels have moved, so the links get an update with the new
        // positions before they are drawn.
        engine.RunFrame(kFrame);

        // The wheels have no art of their own in this test, so whatever covers an axle belongs to
        // a link.
        const std::vector<Triangle> drawn = WorldTriangles(bike);
        auto world = [&](Vec2 local) { return bike.transform().TransformPoint(Vec3(local)).xy(); };
        EXPECT_TRUE(Covered(drawn, world(frontAxle))) << "fork reaches the front axle";
        EXPECT_TRUE(Covered(drawn, world(fork.top))) << "fork reaches its top clamp";
        // The bare point 0.12 m beyond the axle bounds the fork's length; without it, art that
        // covered far too much would pass. The swing arm is held in the same way behind the back
        // axle.
        EXPECT_FALSE(Covered(drawn, world(frontAxle - forkAxis * 0.12f))) << "no fork below the axle";
        EXPECT_TRUE(Covered(drawn, world(backAxle))) << "swing arm reaches the back axle";
        EXPECT_TRUE(Covered(drawn, world(g.bikeBackPivot))) << "swing arm keeps its pivot";
        EXPECT_FALSE(Covered(drawn, world(backAxle + Vec2{-0.12f, 0}))) << "no swing arm past the axle";
    }
}

}  // namespace
