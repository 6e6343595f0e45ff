#include "tools/levelgen/Track.h"

#include <algorithm>

namespace levelgen {
namespace {

// The arcs come from repeated rotation by a fixed step (products only, so the points are the same
// on every machine).
constexpr double kArcStepCos = 0.9914448613738104;  // cos 7.5 deg
constexpr double kArcStepSin = 0.1305261922200516;  // sin 7.5 deg

// Unit vectors from angle `startQuarter` * 90 deg on, `steps` steps counter-clockwise.
std::vector<Point> ArcDirections(int startQuarter, int steps) {
    static const Point quarters[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::vector<Point> out;
    Point d = quarters[((startQuarter % 4) + 4) % 4];
    out.push_back(d);
    for (int i = 0; i < steps; ++i) {
        d = {d.x * kArcStepCos - d.y * kArcStepSin, d.x * kArcStepSin + d.y * kArcStepCos};
        out.push_back(d);
    }
    return out;
}

}  // namespace

Outline RingBand(Point centre, double inner, double outer, int startQuarter, int steps, std::string group) {
    const std::vector<Point> dirs = ArcDirections(startQuarter, steps);
    Outline band;
    band.group = std::move(group);
    band.active = false;
    for (const Point& d : dirs) band.points.push_back({centre.x + d.x * inner, centre.y + d.y * inner});
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) {
        band.points.push_back({centre.x + it->x * outer, centre.y + it->y * outer});
    }
    return band;
}

double HeightAt(const std::vector<Point>& pts, double x) {
    auto it = std::lower_bound(pts.begin(), pts.end(), x, [](const Point& p, double v) { return p.x < v; });
    if (it == pts.begin()) return it->y;
    if (it == pts.end()) return pts.back().y;
    const Point& a = *(it - 1);
    const Point& b = *it;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace levelgen
