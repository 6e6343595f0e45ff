/*
 * Supplies a list of points to the base collider as one chain, shifted by the offset.
 */
#include "engine/physics/ChainCollider2D.h"

namespace engine {

ChainCollider2D::ChainCollider2D(const ChainCollider2DDef& def) { Configure(def); }

void ChainCollider2D::Configure(const ChainCollider2DDef& def) {
    Collider2D::Configure(def);
    SetPoints(def.points);
    SetLoop(def.loop);
}

void ChainCollider2D::SetPoints(std::vector<Vec2> points) {
    // No comparison with the old points here: each call rebuilds a live collider, even for an
    // equal list.
    points_ = std::move(points);
    Rebuild();
}

void ChainCollider2D::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    Rebuild();
}

void ChainCollider2D::BuildShapes(ShapeSink& sink) {
    if (points_.empty()) return;  // not given yet
    // Without an offset the stored points serve directly, which saves a copy.
    if (offset() == Vec2{}) {
        sink.Chain(points_, loop_);
        return;
    }
    std::vector<Vec2> moved(points_);
    for (Vec2& p : moved) p += offset();
    sink.Chain(moved, loop_);
}

}  // namespace engine
