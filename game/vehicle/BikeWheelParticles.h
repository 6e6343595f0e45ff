#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The dirt sprayed by one wheel: one system throws it backward (riding forward), the other
// forward (rolling backward). The spray grows with speed up to its authored strength.
class BikeWheelParticles : public engine::Component {
public:
    static constexpr float kSpeedToMultiplier = 0.25f;  // start-speed multiplier per unit/s
    static constexpr float kMinMultiplier = 0.2f;

    engine::Handle<engine::ParticleSystem> BackwardParticles;
    engine::Handle<engine::ParticleSystem> ForwardParticles;

    // forward: the bike moves forward, so the backward-spraying system plays.
    void StartBrakeParticles(bool forward, float currentSpeed);
    void StopBrakeParticles();
    void SetPaused(bool paused);

protected:
    void Awake() override;

private:
    float backwardDefaultMultiplier = 1;
    float forwardDefaultMultiplier = 1;
};

}  // namespace game
