#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

// One rider's marker on the battle's progress bar: every 0.1 s its x on the bar becomes the
// bike's x over the distance from the start to the finish line, across kBarLength units.
class MotorSchedule : public engine::Component {
public:
    static constexpr float kRepeatSeconds = 0.1f;
    static constexpr float kBarLength = 500;  // canvas units from start to finish
    static constexpr float kBarStart = -20;   // canvas units: the marker of a bike at x 0

    std::string bikeName;  // root of the rider it follows
    engine::Handle<engine::GameObject> bikeTrans;
    engine::Handle<engine::ui::RectTransform> selfTrans;
    engine::Vec2 newPos;
    float endDistance = 0;

    void ShowPosition();
    // The marker's x for a bike at world x.
    static float MarkerX(float bikeX, float endDistance);

protected:
    void Start() override;
};

}  // namespace game
