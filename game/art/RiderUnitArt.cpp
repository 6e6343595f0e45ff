/*
 * Dresses a rider unit for drawing: the bike gets its colours, and each particle system below the
 * unit gets a ParticleArt whose look and sorting order are picked by its object's name. Dust tints
 * come from the level's terrain, read once per call, so a unit keeps the dust of the level it was
 * dressed in. Existing art components and children are reused, which lets the same unit be dressed
 * again without piling up duplicates.
 */
#include "game/art/RiderUnitArt.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BikeArt.h"
#include "game/art/Palette.h"
#include "game/art/ParticleArt.h"
#include "game/state/LevelGround.h"

using engine::Color;

namespace game {
namespace {

constexpr const char* kArtChild = "Art";

// What the wheels throw up: earth on grass levels, the surface itself on sand and snow.
Color DustColour() {
    // Stays Ordinary when the scene has no LevelGround, which gives the earth colour of the grass
    // palette.
    TerrainType terrain = TerrainType::Ordinary;
    if (const LevelGround* ground = engine::FindObjectOfType<LevelGround>()) terrain = ground->terrain;
    const TerrainPalette& palette = TerrainPaletteFor(terrain);
    return terrain == TerrainType::Ordinary ? palette.bodyTop : palette.edgeShade;
}

struct Effect {
    ParticleLook look;
    int order;
};

// The look of each of the unit's particle systems, by the name of its object.
Effect EffectFor(std::string_view name, Color dust) {
    // Starts from the default look and the general effects order; the branches below override only
    // what differs.
    Effect e{{}, RiderUnitOrder::kEffects};
    ParticleLook& l = e.look;
    l.useSystemColour = false;
    if (name == "Exhaust") {
        l.startSize = 0.1f;
        l.endSize = 0.42f;
        l.startTint = {0.93f, 0.94f, 0.96f, 0.9f};
        l.endTint = {0.74f, 0.76f, 0.8f, 0};
        e.order = RiderUnitOrder::kExhaustSmoke;
    } else if (name == "flame") {
        // Sparks thrown off the nitro jet, which the bike's art draws itself.
        l.startSize = 0.1f;
        // Ends smaller than it starts, so a spark shrinks as it cools from pale yellow to orange.
        l.endSize = 0.03f;
        l.startTint = {1, 0.95f, 0.55f, 1};
        l.endTint = {1, 0.4f, 0.1f, 0.3f};
        l.softEdge = 0.4f;
    } else if (name == "SpeedUpParticles") {
        l.startSize = 0.1f;
        l.endSize = 0.38f;
        l.startTint = dust.WithAlpha(0.9f);
        // The end tint keeps the lightened dust colour at zero alpha, so the puff thins out
        // without darkening.
        l.endTint = Color::Lerp(dust, Color::White(), 0.3f).WithAlpha(0);
        e.order = RiderUnitOrder::kWheelSpray;
    } else if (name == "Backward" || name == "Forward") {
        // Clods of the wheel spray; its own colours only signal the fade.
        l.startSize = 0.09f;
        l.endSize = 0.05f;
        // Neither dust tint is given a fade here; the clods vanish through the system's own alpha,
        // which ParticleArt multiplies in.
        l.startTint = dust;
        l.endTint = dust.Scaled(0.85f);
        l.softEdge = 0.3f;
        e.order = RiderUnitOrder::kWheelSpray;
    } else if (name == "Explosion") {
        l.startSize = 0.22f;
        l.endSize = 0.85f;
        l.startTint = {1, 0.97f, 0.75f, 1};
        l.endTint = {0.7f, 0.16f, 0.05f, 0};
        l.softEdge = 0.6f;
    } else if (name == "Smoke") {
        l.startSize = 0.3f;
        l.endSize = 1.3f;
        l.startTint = {0.3f, 0.3f, 0.33f, 0.75f};
        l.endTint = {0.56f, 0.56f, 0.6f, 0};
    } else {
        // An unlisted name keeps the system's colours, untinted, at the default size of 0.12 m.
        l.useSystemColour = true;
    }
    return e;
}

}  // namespace

// Finds or creates the child that carries a body part's mesh. Being a child, it follows the part's
// movement, and a second call returns the same renderer, so new art replaces the old.
engine::MeshRenderer& BodyArtChild(engine::GameObject& part, int order) {
    engine::MeshRenderer* renderer = nullptr;
    if (engine::Transform* art = part.transform().Find(kArtChild))
        renderer = art->gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::GameObject& art = engine::GameObject::Create(kArtChild, &part.transform());
        // The new child takes over its part's layer, so whatever selects by layer treats both
        // alike.
        art.SetLayer(part.layer());
        renderer = &art.AddComponent<engine::MeshRenderer>();
    }
    // Set on reused renderers too, so the latest caller's order wins.
    renderer->sortingOrder = order;
    return *renderer;
}

void AttachRiderUnitArt(engine::GameObject& unit, int bikeId) {
    ApplyBikeColours(unit, bikeId);
    const Color dust = DustColour();
    // Flame, explosion and smoke wait switched off until they are needed.
    for (engine::ParticleSystem* system : unit.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        // The component goes on the system's own object, whose name selects the look.
        engine::GameObject& owner = system->gameObject();
        ParticleArt* art = owner.GetComponent<ParticleArt>();
        if (!art) art = &owner.AddComponent<ParticleArt>();
        const Effect effect = EffectFor(owner.name(), dust);
        // Assigned on every pass, so a reused component also gets the current system, look and
        // order; a change of terrain shows after redressing.
        art->system = system;
        art->look = effect.look;
        art->sortingOrder = effect.order;
    }
}

}  // namespace game
