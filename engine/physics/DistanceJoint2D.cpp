#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
b2DistanceJoint* Distance(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }
}  // namespace

DistanceJoint2D::DistanceJoint2D(const DistanceJoint2DDef& def) { Configure(def); }

void DistanceJoint2D::Configure(const DistanceJoint2DDef& def) {
    Joint2D::Configure(def);
    SetDistance(def.distance);  // turns the automatic distance off; the next line decides
    SetAutoConfigureDistance(def.autoConfigureDistance);
    SetMaxDistanceOnly(def.maxDistanceOnly);
}

void DistanceJoint2D::SetDistance(float metres) {
    if (!std::isfinite(metres)) return;
    distance_ = std::max(metres, b2_linearSlop);
    autoDistance_ = false;
    ApplyLength();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    if (on) MarkDirty();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    maxOnly_ = on;
    ApplyLength();
}

float DistanceJoint2D::currentDistance() const {
    b2Joint* j = joint();
    return j ? b2Distance(j->GetAnchorA(), j->GetAnchorB()) : 0.0f;
}

void DistanceJoint2D::ApplyLength() {
    b2DistanceJoint* j = joint() ? Distance(joint()) : nullptr;
    if (!j) return;
    // Box2D clamps each limit against the other; open the upper one first.
    j->SetMaxLength(b2_maxFloat);
    j->SetMinLength(maxOnly_ ? 0.0f : distance_);
    j->SetMaxLength(distance_);
    j->SetLength(distance_);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

b2Joint* DistanceJoint2D::Create(b2World& world, const Ends& ends) {
    b2DistanceJointDef def = DistanceDef(ends, autoDistance_, distance_);
    def.minLength = maxOnly_ ? 0.0f : distance_;
    def.maxLength = distance_;
    // No stiffness: a rigid rod (or rope) rather than a spring.
    def.stiffness = 0;
    def.damping = 0;
    return world.CreateJoint(&def);
}

}  // namespace engine
