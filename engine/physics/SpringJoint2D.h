#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

struct SpringJoint2DDef : Joint2DDef {
    // The spring's rest distance, metres.
    float distance = 1;
    // The rest distance is taken from the anchors' separation when the joint is made.
    bool autoConfigureDistance = false;
    // Hertz; 0 makes the spring rigid.
    float frequency = 1;
    // Damping ratio; 1 is critical.
    float dampingRatio = 0;
};

// A spring between the anchors with a rest distance. The frequency (hertz) and damping ratio give
// its feel whatever the masses; frequency 0 makes it rigid. Anchors may move every frame.
class SpringJoint2D : public Joint2D {
public:
    SpringJoint2D() = default;
    explicit SpringJoint2D(const SpringJoint2DDef& def);
    void Configure(const SpringJoint2DDef& def);

    float distance() const { return distance_; }
    void SetDistance(float metres);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    float frequency() const { return frequency_; }
    float dampingRatio() const { return dampingRatio_; }
    void SetSpring(float frequencyHz, float dampingRatio);

    const char* typeName() const override { return "SpringJoint2D"; }

protected:
    b2Joint* Create(b2World& world, const Ends& ends) override;
    void MassChanged() override;

private:
    void Apply();

    float distance_ = SpringJoint2DDef{}.distance;
    bool autoDistance_ = SpringJoint2DDef{}.autoConfigureDistance;
    float frequency_ = SpringJoint2DDef{}.frequency;
    float dampingRatio_ = SpringJoint2DDef{}.dampingRatio;
};

}  // namespace engine
