#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Swings along its own x axis between local x kTurnBackX and kEndX.
class MoveBetweenPoints : public engine::Component {
public:
    static constexpr float kEndX = 20;          // local m: turns back from here on
    static constexpr float kTurnBackX = 19.3f;  // local m: turns forward again below this

    float moveSpeed = 0.00001f;  // m/s
    engine::Vec3 startPoint;
    engine::Vec3 endPoint;
    bool movingToEnd = true;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
