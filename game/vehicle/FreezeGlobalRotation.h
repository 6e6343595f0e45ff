#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Keeps its object's world rotation fixed whatever its parents do (e.g. an effect that must stay
// upright on a tumbling bike).
class FreezeGlobalRotation : public engine::Component {
public:
    bool Active = true;
    engine::Vec3 RotationEulerAngles;  // degrees

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
};

}  // namespace game
