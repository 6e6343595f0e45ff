#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// Sits on the ride camera. Dresses the player's rider in the chosen bike's colours as soon as it
// appears (and again after a respawn), looking for it every 0.2 s until it is there.
//
// Until the ride has a follow camera, SimpleFollow stands in for it: each frame it puts this
// object at the bike plus an offset. It steps aside for good the first time something else moves
// the camera, so the real follow camera takes over without being told.
class PlayerRiderArt : public engine::Component {
public:
    static constexpr const char* kRiderName = "BikeAndCharacter(Clone)";
    static constexpr float kRetrySeconds = 0.2f;  // unscaled, so a paused start still finds it

    bool simpleFollow = true;
    engine::Vec3 simpleFollowOffset{0, 1.5f, -9};  // m from the frame body: up, and back towards the viewer

    // The rider this camera dressed, while it lives.
    engine::GameObject* DressedRider() const { return rider_.Get(); }

protected:
    void LateUpdate() override;

private:
    void SimpleFollow();

    engine::Handle<engine::GameObject> rider_;
    float retryIn_ = 0;
    bool placed_ = false;
    engine::Vec3 lastPlaced_;
};

}  // namespace game
