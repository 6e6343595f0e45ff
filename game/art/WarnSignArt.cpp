/*
 * Redraws the warning sign from scratch on each Rebuild, reading its place and size from the
 * sign's transform and its motion and picture from the skeleton. Canvas positions become metres at
 * a fixed view depth, and the local function P then places every shape relative to the sign's
 * centre. All shapes share that depth, so they are added from back to front. A missing or inactive
 * sign leaves the mesh empty.
 */
#include "game/art/WarnSignArt.h"

#include <cmath>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"

using engine::Color;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

const Color kYellow = Color::Bytes(255, 204, 40);
const Color kRim = Color::Bytes(214, 40, 36);
const Color kInk = Color::Bytes(40, 32, 30);
const Color kLamp = Color::Bytes(255, 50, 40);

// Rotates counter-clockwise about the origin with y up: (1, 0) by 90 degrees gives (0, 1).
Vec2 Turn(Vec2 p, float degrees) {
    const float c = std::cos(degrees * engine::kDegToRad), s = std::sin(degrees * engine::kDegToRad);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

}  // namespace

void WarnSignArt::Rebuild() {
    mesh_.Clear();
    if (!sign || !sign->activeInHierarchy()) return;
    const engine::Transform& at = sign->transform();

    // Canvas units to metres at the art's depth.
    const float halfHeight = kViewDepth * std::tan(kFieldOfView / 2 * engine::kDegToRad);
    const float unit = 2 * halfHeight / kCanvasHeight;
    // Canvas x is scaled by the view's width, which includes the aspect, and canvas y by its
    // height. The height comes from kSignY, not the transform, and is flipped: a larger kSignY
    // puts the sign lower.
    const Vec2 centre{(at.position().x - kCanvasWidth / 2) * unit * kAspect * kCanvasHeight / kCanvasWidth,
                      (kCanvasHeight / 2 - kSignY) * unit};
    const float scale = at.localScale().x;
    const float r = kSignSize / 2 * unit * scale;

    const bool alarm = skeleton && skeleton->animationName == "animation2";
    const float time = skeleton ? skeleton->time() : 0;
    // The alarm rocks the sign up to 9 degrees either way; otherwise it bobs by 4% of r. Without a
    // skeleton time is 0, so it stands still.
    const float tilt = alarm ? 9 * std::sin(time * 14) : 0;
    const Vec2 bob{0, alarm ? 0 : r * 0.04f * std::sin(time * 3)};
    auto P = [&](Vec2 local) { return centre + bob + Turn(local * r, tilt); };
    const float z = kViewDepth;

    // The lamp replaces the whole sign. Its centre matches the dark circle on top of the sign
    // below, so move both together.
    if (lamp) {
        shapes::AddCircle(mesh_, P({0, 1.18f}), r * 0.2f, kLamp.WithAlpha(0.35f), z);
        shapes::AddCircle(mesh_, P({0, 1.18f}), r * 0.13f, kLamp, z);
        shapes::AddCircle(mesh_, P({-0.04f, 1.22f}), r * 0.05f, Color::Bytes(255, 200, 190), z);
        return;
    }
    shapes::AddRect(mesh_, P({-0.08f, 0.95f}), P({0.08f, 1.1f}), kInk, z);
    shapes::AddCircle(mesh_, P({0, 1.18f}), r * 0.15f, kInk, z);
    shapes::AddTriangle(mesh_, P({-1.08f, -0.78f}), P({1.08f, -0.78f}), P({0, 1.0f}), kRim, z);
    // Smaller than the red triangle beneath, which shows round it as the rim.
    shapes::AddTriangle(mesh_, P({-0.82f, -0.62f}), P({0.82f, -0.62f}), P({0, 0.74f}), kYellow, z);
    // Swings between 0.92 and 1.08 and scales the large shapes about their own centres; the small
    // details keep their size.
    const float pulse = alarm ? 1 + 0.08f * std::sin(time * 20) : 1;
    // Any other skin, or no skeleton, gets the ball.
    const bool orangutan = skeleton && skeleton->skinName == "pf2";
    if (orangutan) {
        shapes::AddCircle(mesh_, P({0, -0.12f}), r * 0.36f * pulse, Color::Bytes(190, 86, 30), z);
        shapes::AddEllipse(mesh_, P({0, -0.16f}), Vec2{0.26f, 0.24f} * r * pulse, Color::Bytes(236, 190, 146), z);
        for (float x : {-0.1f, 0.1f}) shapes::AddCircle(mesh_, P({x, -0.08f}), r * 0.045f, kInk, z);
        shapes::AddLine(mesh_, P({-0.1f, -0.26f}), P({0.1f, -0.26f}), r * 0.04f, kInk, z);
    } else {
        shapes::AddCircle(mesh_, P({0, -0.14f}), r * 0.34f * pulse, kInk, z);
        shapes::AddCircle(mesh_, P({0, -0.14f}), r * 0.26f * pulse, Color::Bytes(150, 146, 140), z);
        shapes::AddEllipse(mesh_, P({-0.09f, -0.05f}), Vec2{0.09f, 0.06f} * r, Color::Bytes(196, 192, 186), z);
        // Speed lines behind the ball.
        for (int i = 0; i < 3; ++i) {
            // Heights -0.3, -0.14 and 0.02, the middle one level with the ball's centre. The lines
            // end at -0.4, clear of the ball even at its largest, 0.34 * 1.08 = 0.367.
            const float y = -0.3f + 0.16f * static_cast<float>(i);
            shapes::AddLine(mesh_, P({-0.62f, y}), P({-0.4f, y}), r * 0.05f, kInk, z);
        }
    }
}

}  // namespace game
