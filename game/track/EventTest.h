#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider2D;
}

namespace game {

class OrangutanPaths;

// Receives the orangutan's attack animation events: the striking hand is live between them.
class EventTest : public engine::Component {
public:
    engine::Handle<OrangutanPaths> selfOrangutanPaths;
    engine::Handle<engine::Collider2D> selfCircleCOllider;

    void StartAttackEvent();
    void AttackEventExit();
};

}  // namespace game
