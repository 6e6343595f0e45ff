#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// A track switch met once: the bike's first crossing turns on the "hill" colliders and, a moment
// later, the "po" colliders.
class ChangePoint : public engine::Component {
public:
    static constexpr float kShowDelaySeconds = 0.4f;

    engine::Handle<engine::GameObject> collider2DGeneratorHill;
    engine::Handle<engine::GameObject> collider2DGeneratorPo;
    bool isShow = false;

    // Turns on the "po" colliders.
    void Show();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
