/*
 * Redraws an animal facing +x from scratch on each rebuild, posed by the animator's state and the
 * time spent in it. A state first becomes a lean, a bob and eight limb angles; then one shared
 * drawing sequence turns these into capsules, ellipses and triangles, from the far limbs to the
 * face. The running phase is the one part of the pose carried from call to call, so rebuilds have
 * to follow the frame time.
 */
#include "game/art/OrangutanArt.h"

#include <cmath>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/render/Shapes.h"
#include "game/art/OrangutanStates.h"

using engine::Color;
using engine::Vec2;
namespace shapes = engine::shapes;

namespace game {
namespace {

const Color kFur = Color::Bytes(206, 98, 36);
const Color kFurDark = Color::Bytes(150, 62, 24);
const Color kFurLight = Color::Bytes(232, 138, 60);
const Color kSkin = Color::Bytes(236, 190, 146);
const Color kSkinDark = Color::Bytes(190, 134, 96);
const Color kEye = Color::Bytes(34, 24, 20);

Vec2 Dir(float degrees) { return {std::cos(degrees * engine::kDegToRad), std::sin(degrees * engine::kDegToRad)}; }

// A limb of two segments from the joint at `from`, angles in degrees from +x.
Vec2 Limb(engine::Mesh& m, Vec2 from, float upperAngle, float lowerAngle, float upper, float lower, float width,
          Color c) {
    // The lower angle is absolute, not relative to the upper one. Both segments have 0.85 of the
    // width at the joint, so there is no step, and the returned end is where a hand or foot goes.
    const Vec2 mid = from + Dir(upperAngle) * upper;
    const Vec2 end = mid + Dir(lowerAngle) * lower;
    shapes::AddCapsule(m, from, mid, width, width * 0.85f, c);
    shapes::AddCapsule(m, mid, end, width * 0.85f, width * 0.7f, c);
    return end;
}

}  // namespace

void OrangutanArt::Rebuild() {
    mesh_.Clear();
    const float dt = engine::Time::DeltaTime();
    enum class State { StandBy, Run, Attack, End };
    // Without an animator it runs; a state name not listed below falls back to standing by.
    const std::string_view name = animator ? std::string_view(animator->state()) : orangutan::kRun;
    const State state = name == orangutan::kRun      ? State::Run
                        : name == orangutan::kAttack ? State::Attack
                        : name == orangutan::kEnd    ? State::End
                                                     : State::StandBy;
    const float t = animator ? animator->stateTime() : 0;
    // The phase advances only while running, by 2 pi for a stride, so a later run picks up the
    // gait where it stopped.
    if (state == State::Run) runPhase_ += dt * kStridesPerSecond * 2 * std::numbers::pi_v<float>;
    const float swing = std::sin(runPhase_);

    // Pose: body lean, bob, and the four limb angles (upper, lower) for far and near sides.
    float lean = 0, bob = 0;
    // -90 hangs straight down, larger angles swing forward and smaller ones back.
    float farArm[2] = {-100, -95}, nearArm[2] = {-80, -85}, farLeg[2] = {-95, -100}, nearLeg[2] = {-85, -90};
    switch (state) {
        case State::Run:
            lean = -14;
            // The absolute value gives two rises per stride, highest when the limbs are spread
            // furthest.
            bob = 0.08f * std::abs(swing);
            // The near arm swings with the far leg and the far arm with the near leg. Elbows bend
            // 25 degrees forwards, knees 20 degrees backwards.
            farArm[0] = -90 - 40 * swing, farArm[1] = farArm[0] + 25;
            nearArm[0] = -90 + 40 * swing, nearArm[1] = nearArm[0] + 25;
            farLeg[0] = -90 + 35 * swing, farLeg[1] = farLeg[0] - 20;
            nearLeg[0] = -90 - 35 * swing, nearLeg[1] = nearLeg[0] - 20;
            break;
        case State::StandBy:
            bob = 0.04f * std::sin(t * 5);
            farArm[0] = -120, farArm[1] = -60, nearArm[0] = -60, nearArm[1] = -120;
            break;
        case State::Attack: {
            // Wind up over the head, then the blow comes down in front.
            const float k = std::min(1.0f, t / orangutan::kStrikeSeconds);
            const float raised = 110, struck = -20;
            // The arm rises from -80 to 110 degrees by kStrikeSeconds, then falls to -20 within
            // 0.15 s. Both formulas give 110 at the changeover, so it doesn't jump; halfway
            // through the fall it is at 45.
            nearArm[0] = t < orangutan::kStrikeSeconds
                             ? -80 + (raised + 80) * k
                             : raised + (struck - raised) * std::min(1.0f, (t - orangutan::kStrikeSeconds) / 0.15f);
            nearArm[1] = nearArm[0] + 15;
            farArm[0] = 150, farArm[1] = 120;
            // A positive lean tips the body back during the wind-up; at the strike it snaps
            // forward to -18.
            lean = t < orangutan::kStrikeSeconds ? 8 * k : -18;
            break;
        }
        case State::End: farArm[0] = -95, farArm[1] = -90, nearArm[0] = -85, nearArm[1] = -80; break;
    }

    // The two leg segments add up to 1 m, so a straight leg from this hip just reaches y 0.
    const Vec2 hip{0, 1.0f + bob};
    // `up` follows the spine and Dir(lean) points forward at right angles to it. Body and head
    // parts placed with these two tilt together.
    const Vec2 up = Dir(90 + lean);
    const Vec2 shoulder = hip + up * 0.85f;
    const Vec2 head = shoulder + up * 0.35f + Dir(lean) * 0.18f;

    // Far limbs, body, near limbs, head: painted back to front.
    Limb(mesh_, hip + Vec2{-0.1f, 0}, farLeg[0], farLeg[1], 0.5f, 0.5f, 0.17f, kFurDark);
    Limb(mesh_, shoulder + Vec2{-0.12f, 0}, farArm[0], farArm[1], 0.62f, 0.6f, 0.15f, kFurDark);
    shapes::AddCapsule(mesh_, hip, shoulder, 0.42f, 0.46f, kFur);
    shapes::AddCapsule(mesh_, hip + up * 0.1f + Dir(lean) * 0.12f, shoulder - up * 0.15f + Dir(lean) * 0.16f, 0.26f,
                       0.24f, kFurLight);
    // Shaggy tufts along the back.
    for (int i = 0; i < 5; ++i) {
        // The tufts sit 0.15 to 0.75 m up the 0.85 m spine, on its rear side.
        const Vec2 at = hip + up * (0.15f * static_cast<float>(i + 1)) - Dir(lean) * 0.4f;
        shapes::AddTriangle(mesh_, at + up * 0.1f, at - up * 0.08f, at - Dir(lean) * 0.22f - up * 0.05f, kFurDark);
    }
    // The foot is placed from the limb's returned end, so it follows every pose.
    const Vec2 foot = Limb(mesh_, hip + Vec2{0.1f, 0}, nearLeg[0], nearLeg[1], 0.5f, 0.5f, 0.18f, kFur);
    shapes::AddEllipse(mesh_, foot + Vec2{0.1f, 0}, {0.2f, 0.08f}, kSkinDark);
    const Vec2 hand = Limb(mesh_, shoulder + Vec2{0.12f, 0}, nearArm[0], nearArm[1], 0.62f, 0.6f, 0.16f, kFur);
    shapes::AddCircle(mesh_, hand, 0.16f, kSkinDark);

    shapes::AddCircle(mesh_, head, 0.34f, kFurDark);
    // The face is smaller than the fur disc and moved forward, which leaves a rim of fur at the
    // back of the head.
    shapes::AddEllipse(mesh_, head + Dir(lean) * 0.1f, {0.26f, 0.28f}, kSkin);
    shapes::AddEllipse(mesh_, head + Dir(lean) * 0.17f - up * 0.1f, {0.18f, 0.12f}, kSkinDark);
    for (float side : {-0.08f, 0.1f})
        shapes::AddCircle(mesh_, head + Dir(lean) * (0.12f + side) + up * 0.06f, 0.045f, kEye);
    const bool angry = state == State::Attack;
    // In an attack the mouth slants by 0.04 m, rising to the front; otherwise it is almost level.
    shapes::AddLine(mesh_, head + Dir(lean) * 0.1f - up * (angry ? 0.14f : 0.12f),
                    head + Dir(lean) * 0.26f - up * (angry ? 0.1f : 0.13f), 0.03f, kEye);
    shapes::AddTriangle(mesh_, head + up * 0.28f - Dir(lean) * 0.1f, head + up * 0.46f,
                        head + up * 0.26f + Dir(lean) * 0.1f, kFur);
}

}  // namespace game
