#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// Dresses a built level: the ground mesh on every LevelGround, the scenery art on every
// Decoration and the sky backdrop behind them. Runs at Start, once the level exists.
class LevelArt : public engine::Component {
public:
    static constexpr int kGroundOrder = 0;
    static constexpr int kBehindGroundOrder = -10;  // scenery planted at or behind the ride plane
    static constexpr int kBeforeGroundOrder = 10;   // scenery placed in front of it (z < 0)

    // Adds art to whatever in the scene has none yet; safe to call again after more level is built.
    void Refresh();

protected:
    void Start() override { Refresh(); }
};

// The ride scene's art: the camera's lens on the given camera object, the level dressing and, on a
// ride (a battle's container dresses all its riders), the player's rider in the chosen bike's looks.
void AttachRideArt(engine::GameObject& camera, bool dressPlayer);

}  // namespace game
