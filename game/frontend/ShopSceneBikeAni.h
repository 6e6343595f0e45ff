#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The celebration of a bike model in the shop once it is bought: the shop switches the model's
// animator on, and this plays it once per load of the shop, for kAniSeconds, as a pop of the model.
class ShopSceneBikeAni : public engine::Component {
public:
    static constexpr float kAniSeconds = 1.4f;
    static constexpr float kPopScale = 0.35f;  // extra size at the middle of the animation
    static constexpr const char* kUnlockState = "Unlock";

    engine::Handle<engine::Animator> unlockBikeAni;
    bool closeAni = false;

    void DisableAni();
    // Puts the animator and this on the model, the animator switched off until the shop needs it.
    static engine::Animator& AddTo(engine::GameObject& model);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
