/*
 * Moves by speed times frame time, then picks the next direction from the new local x. Between the
 * two limits the direction is kept, so the object swings through the gap.
 */
#include "game/track/movers/MoveBetweenPoints.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void MoveBetweenPoints::Awake() {
    startPoint = transform().localPosition();
    endPoint = {kEndX, startPoint.y, startPoint.z};
}

void MoveBetweenPoints::Update() {
    const float step = moveSpeed * engine::Time::DeltaTime();
    transform().Translate({movingToEnd ? step : -step, 0, 0});
    const float x = transform().localPosition().x;
    if (x >= kEndX) movingToEnd = false;
    if (x < kTurnBackX) movingToEnd = true;
}

}  // namespace game
