#pragma once

#include "engine/core/Component.h"
#include "game/state/EnemyColorType.h"

namespace engine {
class GameObject;
}

namespace game {

// The look of a rider unit: the bike's body, wheels and colours and its rider (the standard rider
// in the bike's kit for bikes 1..13, a special rider model of its own for 14..18). On a rider unit
// it dresses the unit each time the unit is enabled: the player's in the bike in use (the trial
// bike while a trial runs), an opponent's in the bike its colour was dealt (enemy*SkinIndex).
class SkinManager : public engine::Component {
public:
    bool isPlayer = false;
    EnemyColorType selfColorType = EnemyColorType::player;
    // The opponent's bike id; overwritten from the game state for the four colours.
    int skinIndex = 1;

    // Dresses any rider unit (a root with "Bike" and "Character") as bike 1..18 at once; an id out
    // of range takes the nearest bike. Safe to call again with another bike.
    static void Apply(engine::GameObject& unit, int bikeId);
    // The bike a rider of that colour rides: the dealt enemy*SkinIndex, or `fallback` for the player.
    static int BikeOf(EnemyColorType color, int fallback);

    // The bike this unit is dressed as now.
    int ChosenBike();

protected:
    void OnEnable() override;
};

}  // namespace game
