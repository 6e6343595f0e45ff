/*
 * Runs a distance joint between two bodies as a spring or, at frequency 0, as a rigid rod. The
 * distance and spring setters store their values and push them into the joint if one exists;
 * Create builds a new joint from the same fields, so settings made earlier still count. Both
 * routes get stiffness and limits from one helper.
 */
#include "engine/physics/SpringJoint2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

b2DistanceJoint* Distance(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }

struct Spring {
    float stiffness = 0, damping = 0, minLength = 0, maxLength = b2_maxFloat;
};

Spring SpringFor(float frequency, float ratio, float distance, const b2Body* a, const b2Body* b) {
    Spring s;
    if (frequency <= 0) {
        // Equal limits hold the length, while stiffness and damping stay zero.
        s.minLength = s.maxLength = distance;  // rigid
        return s;
    }
    b2LinearStiffness(s.stiffness, s.damping, frequency, ratio, a, b);
    return s;
}

}  // namespace

SpringJoint2D::SpringJoint2D(const SpringJoint2DDef& def) { Configure(def); }

void SpringJoint2D::Configure(const SpringJoint2DDef& def) {
    Joint2D::Configure(def);
    SetDistance(def.distance);  // turns the automatic distance off; the next line decides
    SetAutoConfigureDistance(def.autoConfigureDistance);
    SetSpring(def.frequency, def.dampingRatio);
}

void SpringJoint2D::SetDistance(float metres) {
    if (!std::isfinite(metres)) return;
    distance_ = std::max(metres, b2_linearSlop);
    autoDistance_ = false;
    Apply();
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) {
    autoDistance_ = on;
    if (on) MarkDirty();
}

void SpringJoint2D::SetSpring(float frequencyHz, float dampingRatio) {
    frequency_ = std::max(0.0f, frequencyHz);
    dampingRatio_ = std::max(0.0f, dampingRatio);
    Apply();
}

// Stiffness is worked out from both masses: at 1 Hz, two dynamic bodies of 1 kg give about 0.5 x
// 39.5 = 19.7 N/m, so new masses need new values.
void SpringJoint2D::MassChanged() { Apply(); }

void SpringJoint2D::Apply() {
    b2DistanceJoint* j = joint() ? Distance(joint()) : nullptr;
    if (!j) return;
    Spring s = SpringFor(frequency_, dampingRatio_, distance_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(s.stiffness);
    j->SetDamping(s.damping);
    // SetMinLength clamps to the current maximum, so that is opened first: a rigid joint going
    // from 1 to 3 metres would otherwise keep its minimum at 1.
    j->SetMaxLength(b2_maxFloat);
    j->SetMinLength(s.minLength);
    j->SetMaxLength(s.maxLength);
    j->SetLength(distance_);
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

b2Joint* SpringJoint2D::Create(b2World& world, const Ends& ends) {
    b2DistanceJointDef def = DistanceDef(ends, autoDistance_, distance_);
    Spring s = SpringFor(frequency_, dampingRatio_, distance_, ends.a, ends.b);
    def.minLength = s.minLength;
    def.maxLength = s.maxLength;
    def.stiffness = s.stiffness;
    def.damping = s.damping;
    return world.CreateJoint(&def);
}

}  // namespace engine
