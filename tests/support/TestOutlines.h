#pragma once

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Math.h"

namespace support {

// A round platform of that many corners, 50 m across: every corner convex.
inline std::vector<engine::Vec2> Disc(int points) {
    std::vector<engine::Vec2> outline;
    outline.reserve(static_cast<size_t>(points));
    for (int i = 0; i < points; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        outline.push_back({50 * std::cos(a), 50 * std::sin(a)});
    }
    return outline;
}

// A comb, 1 m teeth on a 1 m spine, four corners a tooth: half the corners reflex, as in a
// jagged outline.
inline std::vector<engine::Vec2> Comb(int teeth) {
    std::vector<engine::Vec2> outline;
    for (int t = 0; t < teeth; ++t) {
        const auto x = static_cast<float>(t);
        outline.insert(outline.end(), {{x, 0}, {x, 1}, {x + 0.5f, 1}, {x + 0.5f, 0.5f}});
    }
    outline.insert(outline.end(), {{static_cast<float>(teeth), 0.5f}, {static_cast<float>(teeth), -1}, {0, -1}});
    return outline;
}

}  // namespace support
