#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace game {

// A touch area that draws nothing: the hit target of a control whose look is elsewhere. Circular,
// it takes only the touches inside the circle of `Radius` canvas units about its box's centre
// (the inscribed circle when Radius <= 0); touches outside fall through to what lies below.
class Imaginary : public engine::ui::Graphic, public engine::ui::ICanvasRaycastFilter {
public:
    bool Circular = false;
    float Radius = 0;

    bool IsRaycastLocationValid(engine::Vec2 screenPoint) const override;
};

}  // namespace game
