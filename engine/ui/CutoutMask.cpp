/*
 * Works out a hole in screen pixels and uses that one result both to filter pointer hits and to
 * draw the dim. For drawing, the hole is converted into the dim's own local space and the area
 * around it is filled, with four bands for a rectangle or a ring of quads for a circle. Nothing is
 * cached, so a moving target or an animated holeScale shows up at the next call.
 */
#include "engine/ui/CutoutMask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

constexpr int kCircleSegments = 64;

}  // namespace

// The target wins over a rectangle given to SetHole, which serves only while the target handle
// yields nothing.
std::optional<Rect> CutoutMask::HoleScreenRect() const {
    std::optional<Rect> base;
    if (RectTransform* t = target.Get()) {
        base = t->ScreenRect();
    } else {
        base = hole_;
    }
    if (!base) return std::nullopt;
    const Canvas* c = canvas();
    const float pad = holePadding * (c ? c->scaleFactor() : 1);
    const Vec2 centre = base->center();
    // Padding is converted to pixels and then scaled along with the hole. A 100x40 target with
    // padding 10, canvas scale 2 and holeScale 0.5 has half size (50 + 20, 20 + 20) * 0.5 = (35,
    // 20), so the hole is 70x40. A negative holeScale counts as 0.
    const Vec2 half = (base->size() * 0.5f + Vec2{pad, pad}) * std::max(0.0f, holeScale);
    return Rect::MinMax(centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y);
}

bool CutoutMask::InHole(Vec2 screenPoint) const {
    auto hole = HoleScreenRect();
    if (!hole) return false;
    if (holeShape == HoleShape::Rectangle) return hole->Contains(screenPoint);
    // Half the longer side, as in PopulateMesh, so touch and picture agree. An 80x60 hole gets
    // radius 40, which leaves the rectangle's corners, 50 from the centre, outside the circle.
    const float radius = std::max(hole->width, hole->height) * 0.5f;
    return Vec2::Distance(screenPoint, hole->center()) <= radius;
}

bool CutoutMask::IsRaycastLocationValid(Vec2 screenPoint) const {
    // Without a hole the dim takes nothing: the whole screen stays usable.
    if (!HoleScreenRect()) return false;
    return !InHole(screenPoint);
}

void CutoutMask::PopulateMesh(UiMesh& mesh) {
    RectTransform& own = rectTransform();
    const Rect r = own.rect();
    const Color c = drawColor();
    auto hole = HoleScreenRect();
    Vec2 lo, hi;
    if (!hole || !own.ScreenPointToLocalPoint(hole->min(), lo) || !own.ScreenPointToLocalPoint(hole->max(), hi)) {
        mesh.AddQuad(r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}, c);
        return;
    }
    // Sorted again because a rotated or mirrored box can swap the converted corners.
    const Rect h = Rect::MinMax(std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y));
    if (holeShape == HoleShape::Rectangle) {
        // Four bands round the hole, each cut to the dim's box.
        const float x0 = std::clamp(h.xMin(), r.xMin(), r.xMax()), x1 = std::clamp(h.xMax(), r.xMin(), r.xMax());
        const float y0 = std::clamp(h.yMin(), r.yMin(), r.yMax()), y1 = std::clamp(h.yMax(), r.yMin(), r.yMax());
        // Skips bands without area. A hole wholly left of the box clamps to x0 = x1 = xMin: the
        // left band vanishes and the right one spans the full width.
        auto band = [&](float a, float b, float cTop, float d) {
            if (cTop > a && d > b) mesh.AddQuad({a, b}, {a, d}, {cTop, d}, {cTop, b}, c);
        };
        // The lower and upper bands take the full width and the side bands only the hole's height,
        // so no two overlap; with a translucent colour an overlap would show darker.
        band(r.xMin(), r.yMin(), r.xMax(), y0);  // below
        band(r.xMin(), y1, r.xMax(), r.yMax());  // above
        band(r.xMin(), y0, x0, y1);              // left
        band(x1, y0, r.xMax(), y1);              // right
        return;
    }
    // A ring from the circle out to the box edge; the box corners join the sampled angles so the
    // outer edge runs straight along the box.
    const Vec2 centre = h.center();
    const float radius = std::max(h.width, h.height) * 0.5f;
    std::vector<float> angles;
    angles.reserve(kCircleSegments + 4);  // and the box's four corners
    for (int i = 0; i < kCircleSegments; ++i)
        angles.push_back(2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments);
    for (Vec2 corner : {r.min(), Vec2{r.xMax(), r.yMin()}, r.max(), Vec2{r.xMin(), r.yMax()}}) {
        float a = std::atan2(corner.y - centre.y, corner.x - centre.x);
        // atan2 gives -pi to pi while the samples run from 0 to 2 pi. Shifting the negatives, such
        // as -pi/2 to 3 pi/2, lets one sort put them all in order round the circle.
        angles.push_back(a < 0 ? a + 2 * std::numbers::pi_v<float> : a);
    }
    std::sort(angles.begin(), angles.end());
    auto clampToBox = [&](Vec2 p) {
        return Vec2{std::clamp(p.x, r.xMin(), r.xMax()), std::clamp(p.y, r.yMin(), r.yMax())};
    };
    auto edgePoint = [&](Vec2 dir) {
        // Where the ray from the centre leaves the box.
        float t = std::numeric_limits<float>::max();
        // The nearest side the ray heads for decides. With sides 100 away in x and 50 in y, a 45
        // degree ray gives 141.4 and 70.7, so it leaves through the y side. Components near zero
        // are skipped to avoid dividing by them.
        if (dir.x > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / dir.x);
        if (dir.x < -1e-6f) t = std::min(t, (r.xMin() - centre.x) / dir.x);
        if (dir.y > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / dir.y);
        if (dir.y < -1e-6f) t = std::min(t, (r.yMin() - centre.y) / dir.y);
        return clampToBox(centre + dir * std::max(0.0f, t));
    };
    for (size_t i = 0; i < angles.size(); ++i) {
        // The modulo joins the last angle to the first and closes the ring.
        const float a0 = angles[i], a1 = angles[(i + 1) % angles.size()];
        const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        // The inner points are held to the box too, so a circle reaching past the edge draws
        // nothing outside it.
        const Vec2 in0 = clampToBox(centre + d0 * radius), in1 = clampToBox(centre + d1 * radius);
        const Vec2 out0 = edgePoint(d0), out1 = edgePoint(d1);
        mesh.AddQuad(in0, out0, out1, in1, c);
    }
}

}  // namespace engine::ui
