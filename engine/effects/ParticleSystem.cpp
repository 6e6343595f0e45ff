/*
 * Spawns, moves and retires particles in one packed vector. Awake reserves the pool and may call
 * Play; each Update passes the game's delta time to Simulate, which steps the live particles and
 * then turns the emission rate into whole births through Emit. Newborns therefore stay at the
 * origin until the next step. Playing and paused are separate flags: a pause halts the whole
 * simulation, a stop only the births.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Before the first key and after the last, the end key's value holds. Two keys at the same time
// make a step: exactly then the earlier one applies, just after it the later one.
template <typename Key, typename Get>
float EvaluateKeys(const std::vector<Key>& keys, float t, Get get) {
    if (keys.empty()) return 1;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.6, t = 0.3 gives u = 0.25.
            const float u = span > 0 ? (t - a.time) / span : 1;
            return mathf::LerpUnclamped(get(a), get(b), u);
        }
    }
    return get(keys.back());
}

}  // namespace

ParticleSystem::Color ParticleSystem::Gradient::Evaluate(float t) const {
    t = mathf::Clamp01(t);
    return {EvaluateKeys(colorKeys, t, [](const ColorKey& k) { return k.r; }),
            EvaluateKeys(colorKeys, t, [](const ColorKey& k) { return k.g; }),
            EvaluateKeys(colorKeys, t, [](const ColorKey& k) { return k.b; }),
            EvaluateKeys(alphaKeys, t, [](const AlphaKey& k) { return k.alpha; })};
}

ParticleSystem::Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetimeEnabled) return p.startColor;
    // A particle without a lifetime takes the gradient's end colour, which avoids dividing by
    // zero.
    const Color g = colorOverLifetime.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1);
    return {p.startColor.r * g.r, p.startColor.g * g.g, p.startColor.b * g.b, p.startColor.a * g.a};
}

void ParticleSystem::SetMaxParticles(int count) {
    maxParticles_ = std::max(0, count);
    particles_.clear();
    particles_.shrink_to_fit();
    // Reserving the full capacity up front keeps Emit's push_back from reallocating. Spans taken
    // from Particles() earlier are no longer valid after this call.
    particles_.reserve(maxParticles_);
}

void ParticleSystem::Awake() {
    particles_.reserve(maxParticles_);
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop() {
    playing_ = false;
    // Dropping the owed fraction makes the next Play start counting from zero.
    emitDebt_ = 0;
}

void ParticleSystem::StopAndClear() {
    Stop();
    Clear();
}

void ParticleSystem::Pause() { paused_ = true; }

void ParticleSystem::Resume() { paused_ = false; }

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    // A time scale of 0 gives dt = 0, so it freezes the particles just as a pause does.
    if (paused_ || dt <= 0) return;

    const Vec3 fall{0, -kGravity * gravityModifier * dt, 0};
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter to the renderer; swap-remove keeps the pool packed.
            p = particles_.back();
            particles_.pop_back();
            // The index stays put because the particle moved into this slot has not been stepped
            // yet.
            continue;
        }
        // Velocity changes before position, so the new speed already counts in this step.
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }

    if (IsEmitting() && rateOverTime > 0) {
        emitDebt_ += rateOverTime * dt;
        // At 20 per second and 0.02 s steps the debt grows by 0.4: the third step reaches 1.2,
        // emits one and keeps 0.2. The debt is paid even when the pool is full, so missed births
        // do not pile up.
        const int count = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(count);
        Emit(count);
    }
}

void ParticleSystem::Emit(int count) {
    // Most frames of a steady rate emit nothing; the emitter's pose is not worth reading for that.
    if (count <= 0 || startLifetime <= 0) return;
    const Transform& t = transform();
    const Vec3 origin = t.position();
    const Vec3 direction = t.TransformDirection(emitDirection).Normalized();
    const float speed = startSpeed * startSpeedMultiplier;
    // A full pool drops the rest of the batch; live particles are never replaced.
    for (int n = 0; n < count && static_cast<int>(particles_.size()) < maxParticles_; ++n) {
        // The angle is spread evenly to both sides: 30 degrees means -15 to 15. The turn is about
        // the world's z axis, since the direction is already in world space.
        const float spread = spreadDegrees > 0 ? Random::Range(-0.5f, 0.5f) * spreadDegrees : 0.0f;
        const Vec3 d = Quat::AngleAxis(spread, Vec3::Forward()) * direction;
        Particle p;
        p.position = origin;
        p.velocity = d * speed;
        p.startColor = startColor;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}

}  // namespace engine
