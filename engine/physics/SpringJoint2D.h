#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// A spring between the anchors with a rest distance. The frequency (hertz) and damping ratio give
// its feel whatever the masses; frequency 0 makes it rigid. Anchors may move every frame.
class SpringJoint2D : public Joint2D {
public:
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

    float distance_ = 1;
    bool autoDistance_ = false;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

}  // namespace engine
