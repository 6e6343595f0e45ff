/*
 * Builds the triangles of a box that may be rounded, elliptical or partly filled. PopulateMesh
 * gets a convex polygon from Outline and, for a partial fill, cuts it with ClipHalfPlane: once for
 * a straight fill, twice for each sector of a radial one, placed by RadialFrame. Cutting a convex
 * polygon by a half-plane leaves it convex, as AddConvexPolygon needs. Fill angles are degrees
 * counter-clockwise from the right, with y upwards.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr int kCornerSegments = 8;       // per rounded corner
constexpr int kEllipseSegments = 64;     // around an ellipse
constexpr float kMaxSectorDegrees = 90;  // radial fills are cut into convex sectors this wide

using Polygon = std::vector<Vec2>;

Polygon Outline(Image::Shape shape, const Rect& r, float cornerRadius) {
    Polygon out;
    const float pi = std::numbers::pi_v<float>;
    if (shape == Image::Shape::Ellipse) {
        const Vec2 c = r.center();
        for (int i = 0; i < kEllipseSegments; ++i) {
            float a = 2 * pi * static_cast<float>(i) / kEllipseSegments;
            out.push_back({c.x + std::cos(a) * r.width * 0.5f, c.y + std::sin(a) * r.height * 0.5f});
        }
        return out;
    }
    // At most half the shorter side, so the arcs do not overlap: a 100 by 40 box asking for 30
    // gets 20.
    const float radius = std::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (shape == Image::Shape::Rectangle || radius <= 0) {
        return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    }
    // Corner centres counter-clockwise from the bottom-right, each arc a quarter turn on.
    const Vec2 centres[4] = {{r.xMax() - radius, r.yMin() + radius},
                             {r.xMax() - radius, r.yMax() - radius},
                             {r.xMin() + radius, r.yMax() - radius},
                             {r.xMin() + radius, r.yMin() + radius}};
    // Only the arcs are emitted, 9 points each; the straight edges come from joining the end of
    // one arc to the start of the next.
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -pi * 0.5f + corner * pi * 0.5f;
        for (int i = 0; i <= kCornerSegments; ++i) {
            float a = start + pi * 0.5f * static_cast<float>(i) / kCornerSegments;
            out.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
        }
    }
    return out;
}

// Keeps the part of a convex polygon where Dot(normal, p) <= limit.
Polygon ClipHalfPlane(const Polygon& in, Vec2 normal, float limit) {
    Polygon out;
    for (size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i];
        const Vec2 b = in[(i + 1) % in.size()];
        const float da = Vec2::Dot(normal, a) - limit;
        const float db = Vec2::Dot(normal, b) - limit;
        if (da <= 0) out.push_back(a);
        // The strict signs keep a corner lying on the line from being added twice. The crossing
        // splits the edge by distance: da = -1 and db = 3 give a point 1/4 of the way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(Vec2::Lerp(a, b, da / (da - db)));
    }
    return out;
}

Vec2 Direction(float degrees) { return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)}; }

// The apex of a radial fill, the direction that points into the box from it, and the full sweep.
void RadialFrame(Image::FillMethod method, int origin, const Rect& r, Vec2& apex, float& inward, float& full) {
    switch (method) {
        case Image::FillMethod::Radial90: {
            static constexpr float kInward[4] = {45, -45, -135, 135};
            const Vec2 corners[4] = {
                {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            apex = corners[origin & 3];
            inward = kInward[origin & 3];
            full = 90;
            return;
        }
        case Image::FillMethod::Radial180: {
            static constexpr float kInward[4] = {90, 0, -90, 180};
            const Vec2 edges[4] = {
                {r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
            apex = edges[origin & 3];
            inward = kInward[origin & 3];
            full = 180;
            return;
        }
        default: {
            // The start points from the centre towards the origin edge.
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            apex = r.center();
            // Opposite the start, so inward + 180 and inward - 180 both fall on the start ray.
            // Origin 2 starts at 90 and has inward 270; clockwise, a quarter fill covers 450 - 90
            // = 360 to 450, from the right up to the top.
            inward = kStart[origin & 3] + 180;
            full = 360;
            return;
        }
    }
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform& r = rectTransform();
    // With both anchors at one point sizeDelta is the whole size; between spread anchors it would
    // be added to their span.
    r.anchorMax = r.anchorMin;
    r.sizeDelta = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

void Image::PopulateMesh(UiMesh& mesh) {
    const Rect r = rectTransform().rect();
    // The texture coordinates below divide by both sides.
    if (r.width <= 0 || r.height <= 0) return;
    mesh.texture = sprite;
    const Color c = drawColor();
    const Polygon outline = Outline(shape, r, cornerRadius);
    auto emit = [&](const Polygon& polygon) {
        if (polygon.size() < 3) return;
        std::vector<Vec2> uvs;
        uvs.reserve(polygon.size());
        // Measured over the whole box, not the clipped polygon, so a partial fill uncovers the
        // picture instead of squeezing it. The second coordinate is flipped because y grows
        // upwards here and image rows run downwards.
        for (Vec2 p : polygon) uvs.push_back({(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height});
        mesh.AddConvexPolygon(polygon, c, &uvs);
    };
    if (type == Type::Simple || fillAmount_ >= 1) {
        emit(outline);
        return;
    }
    if (fillAmount_ <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // From the right the kept part is x >= limit, written as -x <= -limit: a box from 0 to
            // 200 at 0.25 keeps x from 150 on.
            emit(fillOrigin == Right ? ClipHalfPlane(outline, {-1, 0}, -(r.xMax() - r.width * fillAmount_))
                                     : ClipHalfPlane(outline, {1, 0}, r.xMin() + r.width * fillAmount_));
            return;
        case FillMethod::Vertical:
            emit(fillOrigin == Top ? ClipHalfPlane(outline, {0, -1}, -(r.yMax() - r.height * fillAmount_))
                                   : ClipHalfPlane(outline, {0, 1}, r.yMin() + r.height * fillAmount_));
            return;
        default: {
            Vec2 apex;
            float inward = 0, full = 0;
            RadialFrame(fillMethod, fillOrigin, r, apex, inward, full);
            const float sweep = full * fillAmount_;
            // Clockwise runs from inward + full/2 down; counter-clockwise from inward - full/2 up.
            const float from = fillClockwise ? inward + full * 0.5f - sweep : inward - full * 0.5f;
            // Two half-planes cannot bound a sector wider than half a turn, so wide sweeps are
            // split: 0.7 of 360 is 252 degrees, cut into ceil(2.8) = 3 pieces of 84. Neighbours
            // compute their shared ray alike, so they meet.
            const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / kMaxSectorDegrees)));
            for (int i = 0; i < pieces; ++i) {
                const float a0 = from + sweep * static_cast<float>(i) / pieces;
                const float a1 = from + sweep * static_cast<float>(i + 1) / pieces;
                // Left of the ray at a0 and right of the ray at a1: the sector between them.
                const Vec2 d0 = Direction(a0), d1 = Direction(a1);
                const Vec2 n0{d0.y, -d0.x}, n1{-d1.y, d1.x};
                Polygon piece = ClipHalfPlane(outline, n0, Vec2::Dot(n0, apex));
                piece = ClipHalfPlane(piece, n1, Vec2::Dot(n1, apex));
                emit(piece);
            }
            return;
        }
    }
}

void RawImage::PopulateMesh(UiMesh& mesh) {
    Rect r = rectTransform().rect();
    mesh.texture = texture;
    // No outline, fill or size test applies here: the uvRect part of the texture covers the whole
    // box.
    mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, drawColor(),
                 uvRect.min(), uvRect.max());
}

}  // namespace engine::ui
