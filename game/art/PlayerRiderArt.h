#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// Sits on the ride camera. Dresses the player's rider in the chosen bike's colours as soon as it
// appears (and again after a respawn), looking for it every 0.2 s until it is there.
class PlayerRiderArt : public engine::Component {
public:
    static constexpr const char* kRiderName = "BikeAndCharacter(Clone)";
    static constexpr float kRetrySeconds = 0.2f;  // unscaled, so a paused start still finds it

    // The rider this camera dressed, while it lives.
    engine::GameObject* DressedRider() const { return rider_.Get(); }

protected:
    void LateUpdate() override;

private:
    engine::Handle<engine::GameObject> rider_;
    float retryIn_ = 0;
};

}  // namespace game
