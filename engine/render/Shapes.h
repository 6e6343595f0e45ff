#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

// Flat shapes in a plane of constant z, appended to a mesh: the vocabulary of the game's vector art.
namespace engine::shapes {

// Corner indices, three per triangle, of a simple polygon of either winding (ear clipping; an ear is
// tested only against the reflex corners near it, so a long outline costs close to linear time).
// Empty when the outline has fewer than 3 points or no area.
std::vector<std::uint32_t> Triangulate(std::span<const Vec2> outline);

// The triangles of a convex outline of n corners as a strip that zigzags across it from corner
// `first` on: emit(a, b, c) gets corner indices. Started from a topmost corner, each row of pixels
// crosses a triangle or two instead of most of a fan's; a scanline rasteriser pays by the row.
template <typename Emit>
void ConvexStrip(size_t n, size_t first, Emit emit) {
    if (n < 3) return;
    size_t previous = first, current = (first + 1) % n;
    size_t lo = current, hi = first;
    for (size_t k = 2; k < n; ++k) {
        // Alternately one corner further round each way, so the strip moves down both sides at once.
        const size_t next = (k % 2 == 0) ? (hi = (hi + n - 1) % n) : (lo = (lo + 1) % n);
        emit(previous, current, next);
        previous = current;
        current = next;
    }
}
// Index of a corner of greatest y: where a strip across the outline starts.
size_t TopCorner(std::span<const Vec2> outline);

// Any simple polygon, concave allowed.
void AddPolygon(Mesh& mesh, std::span<const Vec2> outline, Color color, float z = 0);
// A convex polygon, as a strip from its top; cheaper than AddPolygon.
void AddConvex(Mesh& mesh, std::span<const Vec2> outline, Color color, float z = 0);
void AddRect(Mesh& mesh, Vec2 min, Vec2 max, Color color, float z = 0);
void AddGradientRect(Mesh& mesh, Vec2 min, Vec2 max, Color bottom, Color top, float z = 0);
// Segments 0 picks enough for the radius to look round.
void AddEllipse(Mesh& mesh, Vec2 center, Vec2 radii, Color color, float z = 0, int segments = 0);
inline void AddCircle(Mesh& mesh, Vec2 center, float radius, Color color, float z = 0, int segments = 0) {
    AddEllipse(mesh, center, {radius, radius}, color, z, segments);
}
// The same for an outline written in place: AddPolygon(mesh, {{0, 0}, {1, 0}, {0, 1}}, color).
inline void AddPolygon(Mesh& mesh, std::initializer_list<Vec2> outline, Color color, float z = 0) {
    AddPolygon(mesh, std::span<const Vec2>(outline.begin(), outline.size()), color, z);
}
// A bar with round ends whose radius goes from ra at a to rb at b.
void AddCapsule(Mesh& mesh, Vec2 a, Vec2 b, float ra, float rb, Color color, float z = 0);
// A straight stroke of the given width between two points.
void AddLine(Mesh& mesh, Vec2 a, Vec2 b, float width, Color color, float z = 0);
void AddTriangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, Color color, float z = 0);

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(std::span<const Vec2> outline);
bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);

}  // namespace engine::shapes
