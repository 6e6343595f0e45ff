/*
 * Prepares the finish-line fireworks in advance so that the win only has to activate them.
 * AttachTo builds the launch points, and Start puts one inactive effect on each, for which
 * RegisterEffectTemplate must have run already. LetOffFireworks activates the effects, and from
 * then on each FireworkBurst keeps itself going, every burst scheduling the next until its object
 * is disabled.
 */
#include "game/frontend/FireworksMgr.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/effects/ParticleSystem.h"
#include "game/art/ParticleArt.h"

namespace game {
namespace {

// Launch points about the finish line, m: across it, high over it and a little behind the ride.
constexpr std::array<engine::Vec3, FireworksMgr::kFireworkCount> kLaunchPoints{
    {{-7, 9, 3}, {-3, 12, 5}, {2, 8, 2}, {6, 11, 4}, {10, 8, 3}, {0, 14, 7}}};

constexpr std::array<engine::ParticleSystem::Color, 6> kColours{{{1.0f, 0.35f, 0.3f, 1},
                                                                 {1.0f, 0.82f, 0.25f, 1},
                                                                 {0.35f, 0.8f, 1.0f, 1},
                                                                 {0.5f, 1.0f, 0.45f, 1},
                                                                 {1.0f, 0.5f, 0.95f, 1},
                                                                 {1.0f, 1.0f, 1.0f, 1}}};

}  // namespace

void FireworksMgr::Start() {
    const int points = transform().childCount();
    if (points < kFireworkCount) {
        engine::Log::Error(engine::Log::Cat("FireworksMgr on '", gameObject().name(), "': ", points, " launch points, ",
                                            kFireworkCount, " wanted; the missing ones stay dark"));
    }
    fireworks.clear();
    // Bounded by both numbers: extra children are ignored, and too few give a smaller show.
    for (int i = 0; i < kFireworkCount && i < points; ++i) {
        engine::GameObject* effect = engine::Resources::Instantiate(kEffectTemplate, transform().GetChild(i));
        // Effects that could not be made are left out, so the list may be shorter than the number
        // of points.
        if (!effect) continue;
        effect->transform().SetLocalPosition({});
        // Kept inactive because activation is what starts the bursts, through
        // FireworkBurst::OnEnable.
        effect->SetActive(false);
        fireworks.emplace_back(effect);
    }
}

void FireworksMgr::LetOffFireworks() {
    for (const auto& firework : fireworks) {
        if (firework) firework->SetActive(true);
    }
}

FireworksMgr& FireworksMgr::AttachTo(engine::GameObject& finish) {
    // Calling this twice for one finish line returns the same manager instead of stacking a second
    // set. A "Fireworks" child without the component does not count, and a new holder is made.
    if (engine::Transform* existing = finish.transform().Find("Fireworks")) {
        if (auto* manager = existing->gameObject().GetComponent<FireworksMgr>()) return *manager;
    }
    engine::GameObject& holder = engine::GameObject::Create("Fireworks", &finish.transform());
    for (size_t i = 0; i < kLaunchPoints.size(); ++i) {
        engine::GameObject& point = engine::GameObject::Create("LaunchPoint" + std::to_string(i), &holder.transform());
        point.transform().SetLocalPosition(kLaunchPoints[i]);
    }
    // Added after the points, because Start counts the holder's children.
    return holder.AddComponent<FireworksMgr>();
}

void FireworksMgr::RegisterEffectTemplate() {
    engine::Resources::RegisterTemplate(kEffectTemplate, [](engine::GameObject& root) {
        auto& particles = root.AddComponent<engine::ParticleSystem>();
        // Burst picks a colour first and then calls Play itself.
        particles.playOnAwake = false;
        particles.SetMaxParticles(120);
        // At 500 a second the cap of 120 is reached in about 0.24 s, well within the 1.4 s
        // lifetime, so the particles come as one pop and not as a steady stream.
        particles.rateOverTime = 500;
        particles.startLifetime = 1.4f;
        particles.startSpeed = 7;
        particles.spreadDegrees = 360;
        particles.gravityModifier = 0.3f;
        particles.colorOverLifetimeEnabled = true;
        particles.colorOverLifetime.alphaKeys = {{0, 1}, {0.7f, 0.9f}, {1, 0}};
        auto& art = root.AddComponent<ParticleArt>();
        art.system = &particles;
        art.look.startSize = 0.45f;
        art.look.endSize = 0.12f;
        root.AddComponent<FireworkBurst>().particles = &particles;
    });
}

void FireworkBurst::OnEnable() {
    // Each effect draws its own first delay, which keeps them from all going off together.
    Invoke("Burst", engine::Random::Range(0, kFirstBurstMax), [this] { Burst(); });
}

// Drops the pending Burst and StopBurst calls, which ends the loop; enabling the object starts a
// new one.
void FireworkBurst::OnDisable() { CancelInvoke(); }

void FireworkBurst::Burst() {
    // Returning before the next call is scheduled ends the loop for an effect that has lost its
    // particles.
    if (!particles) return;
    // RangeInclusive can return its upper bound, hence the size minus one.
    const auto& c =
        kColours[static_cast<size_t>(engine::Random::RangeInclusive(0, static_cast<int>(kColours.size()) - 1))];
    particles->startColor = {c.r, c.g, c.b, 1};
    particles->Play();
    Invoke("StopBurst", kBurstSeconds, [this] {
        if (particles) particles->Stop();
    });
    // The next burst is timed from the start of this one, not from its stop.
    Invoke("Burst", engine::Random::Range(kNextBurstMin, kNextBurstMax), [this] { Burst(); });
}

}  // namespace game
