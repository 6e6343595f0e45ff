/*
 * Supplies a disc to the base collider; a new radius rebuilds the shape, and scaling is left to
 * the sink that receives it.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

CircleCollider2D::CircleCollider2D(const CircleCollider2DDef& def) { Configure(def); }

void CircleCollider2D::Configure(const CircleCollider2DDef& def) {
    Collider2D::Configure(def);
    SetRadius(def.radius);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    Rebuild();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) { sink.Circle(offset(), radius_); }

}  // namespace engine
