#pragma once

#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/UiMesh.h"

namespace game {

// Draws interface art in a unit box: (0, 0) is the centre, ±0.5 the edges of the shorter side.
// Everything it draws can be cut at a vertical line (clipRight, in unit-box x): what lies right of
// it is left out, so a picture can fill up from the left like a progress bar.
struct UiPen {
    static constexpr int kRoundSegments = 48;

    engine::ui::UiMesh& mesh;
    engine::Vec2 centre;
    float scale;
    float clipRight = std::numeric_limits<float>::infinity();

    engine::Vec2 P(engine::Vec2 unit) const { return centre + unit * scale; }

    // A convex outline in unit-box coordinates, cut at clipRight.
    void Convex(const std::vector<engine::Vec2>& unitOutline, engine::Color color) const;
    void Disc(engine::Vec2 c, float r, engine::Color color) const { Ellipse(c, {r, r}, color); }
    void Ellipse(engine::Vec2 c, engine::Vec2 radii, engine::Color color) const;
    // A disc lighter in the middle: a fan with its own centre colour (never clipped).
    void ShadedDisc(engine::Vec2 c, float r, engine::Color centreColor, engine::Color edgeColor) const;
    // Part of a ring between two radii, angles in degrees counter-clockwise from +x.
    void Arc(engine::Vec2 c, float inner, float outer, float fromDeg, float toDeg, engine::Color color) const;
    void RoundedBox(engine::Vec2 min, engine::Vec2 max, float radius, engine::Color color) const;
    // A box shaded from its top colour to its bottom colour (clipped like the rest).
    void GradientBox(engine::Vec2 min, engine::Vec2 max, engine::Color top, engine::Color bottom) const;
    void Line(engine::Vec2 a, engine::Vec2 b, float width, engine::Color color) const;
    void Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color) const {
        Convex({a, b, c}, color);
    }
    void Polygon(std::initializer_list<engine::Vec2> points, engine::Color color) const {
        Convex(std::vector<engine::Vec2>(points), color);
    }
};

}  // namespace game
