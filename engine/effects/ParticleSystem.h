#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A CPU particle emitter. Particles are born at the object's world position, fly along the
// object's local emit direction (with a random spread about z), fall with scaled gravity and fade
// through a colour gradient over their lifetime. The pool has a fixed capacity and the update
// allocates nothing; the renderer reads the live particles.
class ParticleSystem : public Component {
public:
    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
        constexpr bool operator==(const Color&) const = default;
    };

    // Colour and alpha keys at times 0..1, each list sorted by time; an empty list evaluates to 1.
    struct Gradient {
        struct ColorKey {
            float time;
            float r, g, b;
        };
        struct AlphaKey {
            float time;
            float alpha;
        };
        std::vector<ColorKey> colorKeys;
        std::vector<AlphaKey> alphaKeys;

        Color Evaluate(float t) const;
    };

    struct Particle {
        Vec3 position;
        Vec3 velocity;  // units/s
        Color startColor;
        float age = 0;       // s
        float lifetime = 1;  // s
    };

    // World gravity that the gravity modifier scales (units/s²).
    static constexpr float kGravity = 9.81f;

    ParticleSystem() = default;

    // Most live particles at once; changing it empties the pool.
    void SetMaxParticles(int count);
    int MaxParticles() const { return maxParticles_; }

    // Starts emitting; on a paused system it also resumes.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Stops emitting and removes every particle.
    void StopAndClear();
    // Freezes emission and every particle where it is.
    void Pause();
    // Continues a paused system in the state it was paused in (playing or stopped).
    void Resume();
    void Clear() { particles_.clear(); }

    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    // Playing, not paused, and emission enabled.
    bool IsEmitting() const { return playing_ && !paused_ && emissionEnabled; }
    std::span<const Particle> Particles() const { return particles_; }
    // The start colour times the colour over lifetime at the particle's age; worked out when
    // drawn, so rides nobody watches do not pay for it.
    Color ColorOf(const Particle& p) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    // Advances by dt seconds; Update calls it with the scaled frame time.
    void Simulate(float dt);

    bool playOnAwake = true;
    bool emissionEnabled = true;
    float rateOverTime = 20;         // particles/s
    float startLifetime = 1;         // s
    float startSpeed = 5;            // units/s
    float startSpeedMultiplier = 1;  // scales startSpeed
    Color startColor;
    float gravityModifier = 0;    // 1 falls with kGravity
    Vec3 emitDirection{1, 0, 0};  // local to the object
    float spreadDegrees = 0;      // full cone width about z
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;

protected:
    void Awake() override;
    void Update() override;

private:
    void Emit(int count);

    int maxParticles_ = 100;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float emitDebt_ = 0;  // fraction of a particle owed to the next frame
};

}  // namespace engine
