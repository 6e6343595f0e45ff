#pragma once

#include "engine/core/Component.h"

namespace game {

// What the controls see of a battle's start countdown: until isStart turns true the driving
// buttons are inert. The countdown component derives from this and sets the flag when its count
// ends; normal rides have none.
class RaceStartGate : public engine::Component {
public:
    bool isStart = false;
};

}  // namespace game
