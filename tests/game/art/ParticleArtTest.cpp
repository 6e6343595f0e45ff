/*
 * Runs a particle system for half a second under differently placed parents and compares the mesh
 * that ParticleArt draws with the live particles. The check goes both ways: each particle must lie
 * in a triangle of its own colour, and each corner of the mesh must be near some particle. Both
 * are done in world space.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "game/art/ParticleArt.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kFrame = 1 / 60.f;

// Particles live in the world; their emitter may sit anywhere in a moving, turned, scaled hierarchy.
TEST(ParticleArtTest, PuffsSitOnTheirParticlesInTheirColours) {
    struct Case {
        const char* what;
        Vec3 parentPosition;
        float parentTurn;  // degrees about z
        Vec3 scale;        // of the emitter's own object
    };
    const Case cases[] = {
        {"at the origin", {}, 0, {1, 1, 1}},
        {"on a moved, turned parent", {12, -3, 0.5f}, 135, {1, 1, 1}},
        {"scaled unevenly", {-4, 2, 0}, 30, {2, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine engine;
        GameObject& parent = GameObject::Create("Parent");
        parent.transform().SetPosition(c.parentPosition);
        parent.transform().SetEulerAngles({0, 0, c.parentTurn});
        GameObject& emitter = GameObject::Create("Emitter", &parent.transform());
        emitter.transform().SetLocalPosition({0.5f, 0.2f, 0});
        emitter.transform().SetLocalScale(c.scale);
        auto& ps = emitter.AddComponent<engine::ParticleSystem>();
        // At 30 a second, half a second gives about 15 particles, and a lifetime of 2 s means none
        // has died by then.
        ps.rateOverTime = 30;
        ps.startSpeed = 3;
        ps.spreadDegrees = 90;
        ps.startLifetime = 2;
        ps.startColor = {0.9f, 0.4f, 0.1f, 0.8f};
        auto& art = emitter.AddComponent<game::ParticleArt>();
        // Equal start and end sizes keep each puff at a radius of 0.1 whatever its age, which the
        // last check relies on.
        art.look.startSize = art.look.endSize = 0.2f;
        for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
        ASSERT_GT(ps.ParticleCount(), 5);

        // The mesh is prepared after the last frame, so it is compared with particles that have
        // not moved since.
        art.PrepareForDraw();
        const engine::Mesh* mesh = art.DrawnMesh();
        ASSERT_NE(mesh, nullptr);
        // The mesh is in the emitter's own space and is carried to the world here. Under the scale
        // of 2 by 0.5 the puffs come out right only if the art has undone that scale.
        const engine::Affine toWorld = engine::Affine::LocalToWorld(art.transform());
        std::vector<Vec3> world;
        for (const engine::MeshVertex& v : mesh->vertices) world.push_back(toWorld.Apply(v.position));

        for (const auto& p : ps.Particles()) {
            const auto own = ps.ColorOf(p);
            bool drawn = false;
            // Three indices make one triangle. Writing k + 2 < size, rather than subtracting from
            // the size, keeps an empty mesh from wrapping round.
            for (size_t k = 0; k + 2 < mesh->indices.size() && !drawn; k += 3) {
                const std::uint32_t a = mesh->indices[k], b = mesh->indices[k + 1], d = mesh->indices[k + 2];
                drawn = engine::shapes::PointInTriangle(p.position.xy(), world[a].xy(), world[b].xy(), world[d].xy()) &&
                        mesh->vertices[a].color == engine::Color(own.r, own.g, own.b, own.a);
            }
            EXPECT_TRUE(drawn) << "particle at " << p.position.x << ", " << p.position.y;
        }
        // Nothing strays from the puffs: every corner lies within a puff's radius of its particle.
        for (const Vec3& v : world) {
            float nearest = 1e9f;
            for (const auto& p : ps.Particles()) nearest = std::min(nearest, (v - p.position).Length());
            // 0.1 is half the size of 0.2, with a little added for rounding.
            EXPECT_LE(nearest, 0.1f + 1e-4f);
        }
    }
}

}  // namespace
