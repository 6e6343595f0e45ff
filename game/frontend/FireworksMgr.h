#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// The fireworks over the finish line: one firework effect at each of the first six children of its
// object (the launch points), hidden until LetOffFireworks shows them all.
class FireworksMgr : public engine::Component {
public:
    static constexpr int kFireworkCount = 6;
    static constexpr const char* kEffectTemplate = "Prefabs/FX_Firework";

    std::vector<engine::Handle<engine::GameObject>> fireworks;

    void LetOffFireworks();

    // Puts a "Fireworks" child with its launch points under a finish line that has none, spread
    // over it; the existing one otherwise.
    static FireworksMgr& AttachTo(engine::GameObject& finish);
    // The effect template the launch points carry.
    static void RegisterEffectTemplate();

protected:
    void Start() override;
};

// On a firework effect: bursts in a random colour as soon as it is shown, and again now and then
// while it stays shown.
class FireworkBurst : public engine::Component {
public:
    static constexpr float kBurstSeconds = 0.12f;  // s of emission per burst
    static constexpr float kFirstBurstMax = 0.6f;  // s: the first burst comes within this
    static constexpr float kNextBurstMin = 1.2f;   // s between bursts
    static constexpr float kNextBurstMax = 2.2f;

    engine::Handle<engine::ParticleSystem> particles;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Burst();
};

}  // namespace game
