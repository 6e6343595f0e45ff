#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class Camera2DNew;

// Marks where riders start in a level, and in a normal ride puts the player's rider there, with the
// camera's nitro wind handed to its bike.
class BikeSpawnPosition : public engine::Component {
public:
    int bikeAndCharacterType = 0;            // 0 ordinary terrain, 1 sand, 2 snow
    engine::Handle<Camera2DNew> cameraNew;   // the follow camera of "Main Camera"
    engine::Handle<engine::GameObject> obj;  // the player's rider, once spawned
    engine::Handle<engine::GameObject> shield;

    // The rider template of a terrain type, or empty for an unknown type.
    static std::string_view RiderTemplate(int type);

protected:
    void Awake() override;
    // Once the level exists: a level with a chaser gets the start shield, unless it has its own.
    void Start() override;

private:
    void PlaceBattleRiders();
};

}  // namespace game
