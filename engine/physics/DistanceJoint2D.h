#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

struct DistanceJoint2DDef : Joint2DDef {
    // How far apart the anchors are kept, metres.
    float distance = 1;
    // The distance is taken from the anchors' separation when the joint is made.
    bool autoConfigureDistance = false;
    // The anchors may come closer, like a rope.
    bool maxDistanceOnly = false;
};

// Keeps the anchors a set distance apart, like a rod, or at most that far, like a rope.
// The distance may change every frame; the joint is not remade for it.
class DistanceJoint2D : public Joint2D {
public:
    DistanceJoint2D() = default;
    explicit DistanceJoint2D(const DistanceJoint2DDef& def);
    void Configure(const DistanceJoint2DDef& def);

    float distance() const { return distance_; }
    void SetDistance(float metres);
    // When on, the distance is taken from the anchors' separation when the joint is made.
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    bool maxDistanceOnly() const { return maxOnly_; }
    void SetMaxDistanceOnly(bool on);
    // Separation of the anchors now.
    float currentDistance() const;

    const char* typeName() const override { return "DistanceJoint2D"; }

protected:
    b2Joint* Create(b2World& world, const Ends& ends) override;

private:
    void ApplyLength();

    float distance_ = DistanceJoint2DDef{}.distance;
    bool autoDistance_ = DistanceJoint2DDef{}.autoConfigureDistance;
    bool maxOnly_ = DistanceJoint2DDef{}.maxDistanceOnly;
};

}  // namespace engine
