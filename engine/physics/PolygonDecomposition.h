#pragma once

#include <box2d/b2_settings.h>

#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Splits a simple outline (either winding, any length, convex or not) into convex pieces of at most
// maxVertices corners, counter-clockwise, by ear clipping and then merging neighbouring triangles
// while they stay convex. Repeated and collinear points are dropped first. Returns false, with
// the reason in error, for an outline with no area or one that crosses itself.
bool DecomposePolygon(std::span<const Vec2> outline, std::vector<std::vector<Vec2>>& pieces, std::string& error,
                      int maxVertices = b2_maxPolygonVertices);

// Positive for a counter-clockwise outline.
float SignedArea(std::span<const Vec2> outline);

}  // namespace engine
