/*
 * Turns the live particles of one system into a single mesh of flat round puffs, rebuilt from
 * scratch on each call. Particle positions are taken as world coordinates, while the renderer
 * applies this object's transform to the mesh, so positions and axes first pass through the
 * inverse of that transform and the two cancel out. Size and colour are blended by each particle's
 * age, and puffs too small or too faint to see add no geometry.
 */
#include "game/art/ParticleArt.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"

using engine::Color;
using engine::Vec3;

namespace game {
namespace {

// World to this object's axes: the renderer maps the mesh back with LocalToWorld.
engine::Affine Inverse(const engine::Affine& a) {
    // The inverse is the transposed cofactor matrix divided by the determinant; the first three
    // cofactors also give the determinant, expanded along the top row.
    const auto& m = a.m;
    const float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    engine::Affine out;
    if (std::fabs(det) < 1e-12f) return out;  // a zero scale draws nothing sensible anyway
    const float k = 1 / det;
    out.m[0][0] = c00 * k;
    out.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
    out.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
    out.m[1][0] = c01 * k;
    out.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
    out.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
    out.m[2][0] = c02 * k;
    out.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
    out.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
    // Undoing p -> M p + t gives inverse(M) p - inverse(M) t, so the nine matrix entries must be
    // complete before the old translation is sent through them.
    const Vec3 t = out.Apply(a.t);
    out.t = {-t.x, -t.y, -t.z};
    return out;
}

// Applies the matrix without the translation, as directions need; any scale in it stays, which
// lets the renderer's scale cancel.
Vec3 Rotate(const engine::Affine& a, Vec3 v) {
    return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z, a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
            a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
}

// Unit circle corners, worked out once and shared by all puffs, so the particle loop needs no
// trigonometry.
struct Ring {
    float cos[ParticleArt::kSegments];
    float sin[ParticleArt::kSegments];
    Ring() {
        for (int k = 0; k < ParticleArt::kSegments; ++k) {
            const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / ParticleArt::kSegments;
            cos[k] = std::cos(t);
            sin[k] = std::sin(t);
        }
    }
};

}  // namespace

void ParticleArt::Awake() {
    // A system assigned beforehand is kept; only an empty handle falls back to this object's own.
    if (!system) system = gameObject().GetComponent<engine::ParticleSystem>();
}

void ParticleArt::OnDisable() {
    mesh_.Clear();
    Drawable::OnDisable();
}

void ParticleArt::Rebuild() {
    mesh_.Clear();
    const engine::ParticleSystem* ps = system.Get();
    if (!ps || ps->ParticleCount() == 0) return;

    static const Ring ring;
    const engine::Affine toLocal = Inverse(engine::Affine::LocalToWorld(transform()));
    // A puff lies flat in the world's xy plane whichever way this object turns.
    const Vec3 right = Rotate(toLocal, {1, 0, 0});
    // Neither axis is normalised: under an object scaled by 2 they come out half as long, and the
    // puff keeps its size in metres.
    const Vec3 up = Rotate(toLocal, {0, 1, 0});
    const float core = 1 - look.softEdge;

    for (const engine::ParticleSystem::Particle& p : ps->Particles()) {
        // A lifetime of zero counts as fully aged, which avoids dividing by zero.
        const float age = p.lifetime > 0 ? p.age / p.lifetime : 1;
        // Sizes are diameters, hence the half: growing from 0.1 to 0.42, a particle at half its
        // life is 0.26 across and gets radius 0.13.
        const float radius = 0.5f * (look.startSize + (look.endSize - look.startSize) * age);
        if (radius <= 0) continue;
        const Color tint = Color::Lerp(look.startTint, look.endTint, age);
        const auto own = ps->ColorOf(p);
        // With the system's colour off, only its alpha is used, multiplied into the tint's, so
        // either one reaching zero hides the puff.
        Color c = look.useSystemColour ? Color{own.r, own.g, own.b, own.a} * tint : tint.WithAlpha(tint.a * own.a);
        if (c.a <= 0.004f) continue;
        const Color clear = c.WithAlpha(0);

        const Vec3 centre = toLocal.Apply(p.position);
        // Taken before the centre is added, because indices count from the start of the mesh
        // shared by all puffs.
        const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
        mesh_.AddVertex(centre, c);
        for (int k = 0; k < kSegments; ++k) {
            const Vec3 d = right * (ring.cos[k] * radius) + up * (ring.sin[k] * radius);
            mesh_.AddVertex(centre + d * core, c);
            mesh_.AddVertex(centre + d, clear);
        }
        for (std::uint32_t k = 0; k < kSegments; ++k) {
            const std::uint32_t n = (k + 1) % kSegments;
            // Vertices run centre, then inner and outer per corner. For the last corner, k = 9,
            // inner is base + 19 and outer base + 20, and n wraps to 0, closing the ring at base +
            // 1 and base + 2.
            const std::uint32_t inner = base + 1 + 2 * k, outer = inner + 1;
            const std::uint32_t nextInner = base + 1 + 2 * n, nextOuter = nextInner + 1;
            mesh_.AddTriangle(base, inner, nextInner);
            mesh_.AddTriangle(inner, outer, nextOuter);
            mesh_.AddTriangle(inner, nextOuter, nextInner);
        }
    }
}

}  // namespace game
