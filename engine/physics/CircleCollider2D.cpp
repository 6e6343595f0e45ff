#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) { sink.Circle(offset(), radius_); }

}  // namespace engine
