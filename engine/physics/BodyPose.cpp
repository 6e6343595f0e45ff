#include "engine/physics/BodyPose.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A transform move travels only well inside Box2D's caps on a step (b2_maxTranslation,
// b2_maxRotation); beyond these it is a jump.
constexpr float kFollowTravelLimit = 0.75f * b2_maxTranslation;  // m per step
constexpr float kFollowTurnLimit = 1.2f;                         // rad per step
static_assert(kFollowTurnLimit < b2_maxRotation);

bool Same(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

float AngleOfRotation(Quat q) {
    // A pure turn about z, the common case, needs no Euler decomposition.
    if (q.x == 0 && q.y == 0) return 2.0f * std::atan2(q.z, q.w);
    return q.EulerAngles().z * kDegToRad;
}

// A turn about z from the cosine and sine Box2D already holds, without another sincos.
Quat TurnFrom(float c, float s) {
    // Half-angle formulas, each taken where it does not cancel.
    if (c >= 0) {
        const float w = std::sqrt(0.5f * (1 + c));
        return {0, 0, s / (2 * w), w};
    }
    const float z = std::sqrt(0.5f * (1 - c));
    return {0, 0, z, s / (2 * z)};
}

Quat WithAngle(Quat kept, float angleRad, const b2Rot* rot) {
    if (kept.x == 0 && kept.y == 0) {
        if (rot) return TurnFrom(rot->c, rot->s);
        return {0, 0, std::sin(angleRad * 0.5f), std::cos(angleRad * 0.5f)};
    }
    Vec3 e = kept.EulerAngles();
    return Quat::Euler(e.x, e.y, angleRad * kRadToDeg);
}

}  // namespace

Vec2 BodyPose::PositionOf(const Transform& t) { return t.position().xy(); }
float BodyPose::AngleOf(const Transform& t) { return AngleOfRotation(t.rotation()); }

void BodyPose::Capture(const Transform& t, const b2Body& body) {
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
    seenStamp_ = t.changeStamp();
    bodyPosition_ = {body.GetPosition().x, body.GetPosition().y};
    bodyAngle_ = body.GetAngle();
    quietSteps_ = 1 << 20;
}

bool BodyPose::TakeTransformMove(const Transform& t, const b2Body& body, Vec2& position, float& angleRad) {
    if (t.changeStamp() == seenStamp_) return false;
    Vec3 p = t.position();
    Quat q = t.rotation();
    seenStamp_ = t.changeStamp();
    if (p == writtenPosition_ && Same(q, writtenRotation_)) return false;
    writtenPosition_ = p;
    writtenRotation_ = q;
    position = p.xy();
    float current = body.GetAngle();
    // The transform keeps one turn; the body may have spun many.
    angleRad = current + std::remainder(AngleOfRotation(q) - current, kTwoPi);
    return true;
}

bool BodyPose::TransformMoved(const Transform& t) const {
    if (t.changeStamp() == seenStamp_) return false;
    return !(t.position() == writtenPosition_ && Same(t.rotation(), writtenRotation_));
}

BodyPose::Follow BodyPose::FollowTransform(const Transform& t, b2Body& body, float dt, bool mayTravel) {
    Vec2 p;
    float a;
    if (!TakeTransformMove(t, body, p, a)) {
        if (quietSteps_ < (1 << 20)) ++quietSteps_;
        return Follow::None;
    }
    const b2Vec2 from = body.GetPosition();
    const Vec2 delta{p.x - from.x, p.y - from.y};
    const float turn = a - body.GetAngle();
    // A frame may hold several steps and only the first sees the move, so allow a few quiet ones.
    const bool travel = mayTravel && quietSteps_ <= 5 && dt > 0 && delta.Length() < kFollowTravelLimit &&
                        std::fabs(turn) < kFollowTurnLimit;
    quietSteps_ = 0;
    if (!travel) {
        body.SetTransform({p.x, p.y}, a);
        body.SetAwake(true);
        bodyPosition_ = p;
        bodyAngle_ = a;
        return Follow::Teleported;
    }
    if (body.GetType() == b2_staticBody) body.SetType(b2_kinematicBody);
    body.SetLinearVelocity({delta.x / dt, delta.y / dt});
    body.SetAngularVelocity(turn / dt);
    return Follow::Travelling;
}

void BodyPose::WriteBack(Transform& t, const b2Body& body) {
    const b2Vec2& p = body.GetPosition();
    float a = body.GetAngle();
    if (p.x == bodyPosition_.x && p.y == bodyPosition_.y && a == bodyAngle_) {
        // A still body under a parent body that just wrote its pose was dragged along; put it back.
        if (t.changeStamp() == seenStamp_) return;
        if (t.position() == writtenPosition_ && Same(t.rotation(), writtenRotation_)) {
            seenStamp_ = t.changeStamp();
            return;
        }
    }
    bodyPosition_ = {p.x, p.y};
    bodyAngle_ = a;
    Write(t, bodyPosition_, a, &body.GetTransform().q);
}

void BodyPose::Write(Transform& t, Vec2 position, float angleRad) { Write(t, position, angleRad, nullptr); }

void BodyPose::Write(Transform& t, Vec2 position, float angleRad, const b2Rot* rot) {
    t.SetPosition({position.x, position.y, writtenPosition_.z});
    t.SetRotation(WithAngle(writtenRotation_, angleRad, rot));
    // Read back what the hierarchy made of it, so rounding does not look like a move next step.
    writtenPosition_ = t.position();
    writtenRotation_ = t.rotation();
    seenStamp_ = t.changeStamp();
}

}  // namespace engine
