#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider3D;
class GameObject;
}  // namespace engine

namespace game {

class HeadCollisonEven;

// A 3D trigger on a rider's head: a train that reaches it crashes the rider.
class ThreeDColliderTest : public engine::Component {
public:
    static constexpr float kHeadRadius = 0.3f;  // m

    engine::Handle<HeadCollisonEven> headCollisonEven;
    bool isAi = false;

    void OnTriggerEnter(engine::Collider3D& other) override;
};

// Puts the train sensor on a rider's head.
void AddTrainSensor(engine::GameObject& head, HeadCollisonEven& crash, bool isAi);

}  // namespace game
