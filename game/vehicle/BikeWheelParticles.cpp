/*
 * Drives the spray of one wheel by scaling the start speed of its two particle systems. Awake
 * records the authored strengths, which then serve as upper limits for the braking calls.
 */
#include "game/vehicle/BikeWheelParticles.h"

#include <algorithm>

#include "engine/effects/ParticleSystem.h"

namespace game {

using engine::ParticleSystem;

namespace {

// Colour keys read as time, red, green, blue and alpha keys as time, alpha: opaque blue at birth,
// transparent red at death.
void SetBlueToRedFade(ParticleSystem& system) {
    system.colorOverLifetimeEnabled = true;
    system.colorOverLifetime.colorKeys = {{0, 0, 0, 1}, {1, 1, 0, 0}};
    system.colorOverLifetime.alphaKeys = {{0, 1}, {1, 0}};
}

}  // namespace

void BikeWheelParticles::Awake() {
    if (auto* p = BackwardParticles.Get()) {
        backwardDefaultMultiplier = p->startSpeedMultiplier;
        SetBlueToRedFade(*p);
    }
    if (auto* p = ForwardParticles.Get()) {
        forwardDefaultMultiplier = p->startSpeedMultiplier;
        SetBlueToRedFade(*p);
    }
}

void BikeWheelParticles::StartBrakeParticles(bool forward, float currentSpeed) {
    ParticleSystem* system = forward ? BackwardParticles.Get() : ForwardParticles.Get();
    if (!system) return;
    const float authored = forward ? backwardDefaultMultiplier : forwardDefaultMultiplier;
    // std::clamp needs lo <= hi; an authored strength below the floor wins.
    system->startSpeedMultiplier = std::min(std::max(currentSpeed * kSpeedToMultiplier, kMinMultiplier), authored);
    // Repeated calls only adjust the strength; a running system is not restarted.
    if (!system->IsPlaying()) system->Play();
}

void BikeWheelParticles::StopBrakeParticles() {
    if (auto* p = BackwardParticles.Get()) p->Stop();
    if (auto* p = ForwardParticles.Get()) p->Stop();
}

void BikeWheelParticles::SetPaused(bool paused) {
    for (auto* p : {BackwardParticles.Get(), ForwardParticles.Get()}) {
        if (!p) continue;
        if (paused)
            p->Pause();
        else
            p->Resume();
    }
}

}  // namespace game
