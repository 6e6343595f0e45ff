#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

namespace game {

class HeadCollisonEven;

// The orangutan's striking hand: live only during a strike, it kills the player it reaches.
class OrangutanRightHand : public engine::Component {
public:
    static constexpr const char* kFailReason = "被猩猩击中";

    engine::Handle<HeadCollisonEven> headCollisonEven;
    engine::Handle<engine::Collider2D> rightHandCircleCollider;
    engine::Handle<engine::Animator> selfAnimator;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void OnEnable() override;

private:
    void FindHead();
};

}  // namespace game
