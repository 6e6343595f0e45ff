#pragma once

// The level objects of the controls: boost pads and the start-protection shield.

#include <string_view>

#include "engine/physics/Rigidbody2D.h"
#include "game/state/LevelObjectKinds.h"

namespace engine {
class GameObject;
}

namespace game {

inline constexpr std::string_view kBoostPadKind = "boost_pad";
inline constexpr std::string_view kShieldKind = "shield";
inline constexpr const char* kShieldTemplate = "Prefabs/Shield";

struct BoostPadSettings {
    float force = 600;  // N·s per unit of direction as an impulse, N as a force
    float x = 1;        // push direction, times force
    float y = 0.15f;
    engine::ForceMode2D mode = engine::ForceMode2D::Impulse;
    float width = 3;   // m along the ground
    float height = 1;  // m the trigger reaches above the pad
};

struct ShieldSettings {
    float radius = 1.7f;  // m, the bubble around the rider
};

// Shared by the validators and the builders so both read the same settings.
BoostPadSettings ReadBoostPadSettings(const SettingsReader& settings);
ShieldSettings ReadShieldSettings(const SettingsReader& settings);

// A pad on `object`: its trigger box, the push and the art.
void BuildBoostPad(engine::GameObject& object, const BoostPadSettings& settings);
// The shield on `object`, with its blue and red bubbles (hidden until the ride needs them).
void BuildShield(engine::GameObject& object, const ShieldSettings& settings);

void RegisterControlsObjectKinds(LevelObjectKinds& kinds);
// The shield template the ride start instantiates on levels with a chaser.
void RegisterShieldTemplate();

}  // namespace game
