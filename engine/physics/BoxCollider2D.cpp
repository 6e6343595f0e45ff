/*
 * Supplies a turned rectangle to the base collider as four corner points. Each setter stores its
 * value and rebuilds the shapes only when it differs from the old one.
 */
#include "engine/physics/BoxCollider2D.h"

#include <array>
#include <cmath>

namespace engine {

BoxCollider2D::BoxCollider2D(const BoxCollider2DDef& def) { Configure(def); }

void BoxCollider2D::Configure(const BoxCollider2DDef& def) {
    Collider2D::Configure(def);
    SetSize(def.size);
    SetAngle(def.angle);
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    Rebuild();
}

void BoxCollider2D::SetAngle(float degrees) {
    if (degrees == angle_) return;
    angle_ = degrees;
    Rebuild();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) {
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const float c = std::cos(angle_ * kDegToRad), s = std::sin(angle_ * kDegToRad);
    const Vec2 o = offset();
    std::array<Vec2, 4> corners{Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}};
    // Turns the corner about the box's own centre first, then shifts it, so the angle never swings
    // the box around the object's origin.
    for (Vec2& p : corners) p = o + Vec2{c * p.x - s * p.y, s * p.x + c * p.y};
    sink.ConvexPolygon(corners);
}

}  // namespace engine
