/*
 * Turns the placed boost pads and shields of a level into game objects. Each kind is registered
 * with a validator and a builder that go through the same Read function, the validator dropping
 * the result, so both apply the same limits. The builders attach the behaviour to the object
 * itself and hang the visuals on child objects, whose meshes come from stored functions run at
 * first draw. The shield template uses the same builder with default settings, so a shield made
 * from it matches one placed without settings of its own.
 */
#include "game/controls/ControlsObjectKinds.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BoostPadArt.h"
#include "game/art/ShieldArt.h"
#include "game/controls/Shield.h"
#include "game/controls/SpeedUp.h"

namespace game {
namespace {

constexpr float kMaxForce = 20000;  // N·s or N
constexpr float kMaxDirection = 10;
constexpr int kPadOrder = 1;      // over the ground, under the bike's wheels
constexpr int kShieldOrder = 10;  // over the rider
// m from the bike's middle to the bubble's centre: the rider sits above it, the fork reaches ahead.
constexpr engine::Vec3 kShieldCentre{0.15f, 0.2f, 0};

// The mesh is made the first time it is drawn.
engine::GameObject& ArtChild(engine::GameObject& parent, std::string name, std::function<engine::Mesh()> mesh,
                             int order) {
    engine::GameObject& art = engine::GameObject::Create(std::move(name), &parent.transform());
    auto& renderer = art.AddComponent<engine::MeshRenderer>();
    renderer.MakeWhenDrawn(std::move(mesh));
    renderer.sortingOrder = order;
    return art;
}

}  // namespace

// Each struct default doubles as the fallback handed to the reader, so the defaults live in one
// place, the header.
BoostPadSettings ReadBoostPadSettings(const SettingsReader& s) {
    BoostPadSettings out;
    out.force = s.Float("force", out.force, 0, kMaxForce);
    out.x = s.Float("x", out.x, -kMaxDirection, kMaxDirection);
    out.y = s.Float("y", out.y, -kMaxDirection, kMaxDirection);
    // Anything but "force" ends as an impulse, which is also the fallback text.
    out.mode = s.Text("mode", "impulse", {"impulse", "force"}) == "force" ? engine::ForceMode2D::Force
                                                                          : engine::ForceMode2D::Impulse;
    out.width = s.Float("width", out.width, 0.5f, 30);
    out.height = s.Float("height", out.height, 0.1f, 10);
    return out;
}

ShieldSettings ReadShieldSettings(const SettingsReader& s) {
    ShieldSettings out;
    out.radius = s.Float("radius", out.radius, 0.5f, 5);
    return out;
}

void BuildBoostPad(engine::GameObject& object, const BoostPadSettings& settings) {
    engine::BoxCollider2DDef box;
    box.size = {settings.width, settings.height};
    // Lifts the box by half its height so that its lower edge lies on the object's origin: at the
    // default height of 1 the trigger spans 0 to 1 m above the pad.
    box.offset = {0, settings.height / 2};
    box.isTrigger = true;
    object.AddComponent<engine::BoxCollider2D>(box);
    auto& pad = object.AddComponent<SpeedUp>();
    pad.forceMagnitude = settings.force;
    pad.x = settings.x;
    pad.y = settings.y;
    pad.forceMode = settings.mode;
    // Width and direction are captured by value because the mesh is built later, when the settings
    // reference may no longer be valid. The art faces left for a negative x alone; an x of 0
    // counts as right.
    ArtChild(
        object, "Art", [width = settings.width, left = settings.x < 0] { return BoostPadArt::Build(width, left); },
        kPadOrder);
}

void BuildShield(engine::GameObject& object, const ShieldSettings& settings) {
    auto& shield = object.AddComponent<Shield>();
    // Both tints are built up front and handed to the Shield component, so it can show either by
    // activating the child. They start inactive.
    for (auto tint : {ShieldArt::Tint::Blue, ShieldArt::Tint::Red}) {
        const bool blue = tint == ShieldArt::Tint::Blue;
        engine::GameObject& bubble = ArtChild(
            object, blue ? "BlueShield" : "RedShield",
            [radius = settings.radius, tint] { return ShieldArt::Build(radius, tint); }, kShieldOrder);
        bubble.transform().SetLocalPosition(kShieldCentre);
        bubble.SetActive(false);
        (blue ? shield.blueShield : shield.redShield) = &bubble;
    }
}

void RegisterControlsObjectKinds(LevelObjectKinds& kinds) {
    kinds.Register(
        std::string(kBoostPadKind), [](const SettingsReader& s) { ReadBoostPadSettings(s); },
        [](engine::GameObject& object, const PlacedObject& placed) {
            BuildBoostPad(object, ReadBoostPadSettings(SettingsReader(placed)));
        });
    kinds.Register(
        std::string(kShieldKind), [](const SettingsReader& s) { ReadShieldSettings(s); },
        [](engine::GameObject& object, const PlacedObject& placed) {
            // The shield sits where the rider starts: under the level's spawn point.
            engine::Transform* level = object.transform().parent();
            // Without a parent, or without a spawn point under it, the shield keeps its present
            // parent and is still built.
            if (engine::Transform* spawn = level ? level->Find("BikeSpawnPosition") : nullptr) {
                object.transform().SetParent(spawn, false);
            }
            BuildShield(object, ReadShieldSettings(SettingsReader(placed)));
        });
}

void RegisterShieldTemplate() {
    // The empty braces give default settings, so the template's bubble has a radius of 1.7 m.
    engine::Resources::RegisterTemplate(kShieldTemplate, [](engine::GameObject& root) { BuildShield(root, {}); });
}

}  // namespace game
