#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace game {

// Follows another object at the distance it started from, facing it: a coach behind its engine.
class CoachMoveTest : public engine::Component {
public:
    engine::Handle<engine::GameObject> otherObjectTR;
    engine::Vec3 offset;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
