#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

// A picture that grows a little when it comes up, with its highlight ("Ding") showing once grown.
class PictureShow : public engine::Component {
public:
    static constexpr float kGrowSeconds = 1;
    static constexpr float kDingDelay = 1;  // s after it comes up
    // The depth scale stays 1: a flat picture gains nothing from 0 but a transform that cannot be
    // inverted, and clicks on its children are mapped through the inverse.
    static constexpr engine::Vec3 kGrownScale{1.2f, 1.2f, 1};

    engine::Handle<engine::GameObject> Ding;
    // On unscaled time, for a picture on a screen that holds the game.
    bool unscaledTime = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec3 restScale_{1, 1, 1};
    int showing_ = 0;  // which coming-up a pending highlight belongs to
};

}  // namespace game
