#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider2D;
}

namespace game {

// A road piece that slides away along world z once the bike has touched this trigger.
class MovePass : public engine::Component {
public:
    static constexpr float kStopZ = -6;  // world m

    engine::Handle<engine::GameObject> passroad;
    bool isMove = false;
    int speed = 1;  // m/s

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Start() override { isMove = false; }
    void Update() override;
};

}  // namespace game
