#pragma once

#include <memory>

namespace game {

// The rider's riding masses, shared by every rider of one kind. A thrown rider switches to the
// heavier rag-doll masses of Character and gets these back when he is put on the bike again.
struct CharacterConfig {
    float CharacterHeadBodyMass = 3;      // kg
    float CharacterTorsoBodyMass = 10;    // kg
    float CharacterUpperArmBodyMass = 2;  // kg
    float CharacterLowerArmBodyMass = 2;  // kg
    float CharacterUpperLegBodyMass = 2;  // kg
    float CharacterLowerLegBodyMass = 2;  // kg

    // The one asset the rider templates share.
    static std::shared_ptr<const CharacterConfig> Shared();
};

}  // namespace game
