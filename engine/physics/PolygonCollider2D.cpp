/*
 * Outlines set here are stored as given and cut into convex pieces only when shapes are next
 * built. Changing the paths clears split_ and asks for a rebuild; BuildShapes then refills the
 * cached pieces and sends them to the sink. The cache stays in the collider's own space.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"
#include "engine/physics/PolygonDecomposition.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D(const PolygonCollider2DDef& def) { Configure(def); }

void PolygonCollider2D::Configure(const PolygonCollider2DDef& def) {
    Collider2D::Configure(def);
    SetPaths(def.paths);
}

void PolygonCollider2D::SetPath(std::vector<Vec2> points) {
    paths_.clear();
    paths_.push_back(std::move(points));
    split_ = false;
    Rebuild();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
    paths_ = std::move(paths);
    split_ = false;
    Rebuild();
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) {
    if (!split_) {
        // Splitting costs the most; a rebuild for enabling or a trigger flip reuses the pieces.
        pieces_.clear();
        std::vector<std::vector<Vec2>> pieces;
        std::string error;
        for (size_t i = 0; i < paths_.size(); ++i) {
            // DecomposePolygon clears its output on entry, so each pass sees its own path's pieces
            // and a failed path leaves the others intact.
            if (!DecomposePolygon(paths_[i], pieces, error)) {
                sink.Error(Log::Cat("path ", i, " (", paths_[i].size(), " points) ", error));
                continue;
            }
            for (auto& piece : pieces) pieces_.push_back(std::move(piece));
        }
        split_ = true;
    }
    const Vec2 o = offset();
    std::vector<Vec2> moved;
    for (const auto& piece : pieces_) {
        // The offset goes onto a copy, or it would add up with each rebuild.
        moved.assign(piece.begin(), piece.end());
        for (Vec2& p : moved) p += o;
        sink.ConvexPolygon(moved);
    }
}

}  // namespace engine
