#pragma once

// A level under construction, and the small exact tools the generator builds it with.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace levelgen {

using Json = nlohmann::ordered_json;

// Our own generator: std distributions differ between standard libraries.
class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }

inline double Round2(double v) {
    double r = std::round(v * 100.0) / 100.0;
    return r == 0 ? 0.0 : r;  // no "-0" in the files
}

// A level under construction: the ridden surface, described by its gradient, which changes
// linearly between knots, plus the outlines and objects the pieces bring along. Pieces are built
// from x = 0 and appended, which shifts everything they hold to the end of the track.
struct Point {
    double x, y;
};

struct Outline {
    std::vector<Point> points;
    std::string group;
    bool active = true;
};

struct Placed {
    std::string kind;
    std::string name;
    Point at;
    Json settings = Json::object();
    std::string pointSetting;  // a setting holding one [x, y] in level coordinates, moved with the object
};

class Track {
public:
    explicit Track(double maxBend) : maxBend_(maxBend) { points_.push_back({0, 0}); }

    double X() const { return x_; }
    double Height() const { return h_; }
    const std::vector<Point>& Points() const { return points_; }
    const std::vector<Outline>& Outlines() const { return outlines_; }
    const std::vector<Placed>& Objects() const { return objects_; }

    // Straight runs get a point every 1-2 m, bends one a metre (their lengths are whole metres).
    void Run(double length, double gradient) {
        if (length < 1) throw std::logic_error("track run shorter than a metre");
        const bool bend = gradient != g_;
        const int n = bend ? std::max(1, static_cast<int>(std::floor(length)))
                           : std::max(1, static_cast<int>(std::ceil(length / 2)));
        const double x0 = x_, h0 = h_, g0 = g_;
        for (int i = 1; i <= n; ++i) {
            double t = length * i / n;
            double h = h0 + g0 * t + (gradient - g0) * t * t / (2 * length);
            points_.push_back({x0 + t, h});
        }
        x_ = points_.back().x;
        h_ = points_.back().y;
        g_ = gradient;
    }

    void Bend(double gradient) { Run(BendLength(gradient - g_), gradient); }

    void Flat(double length) {
        if (length >= 1) Run(length, 0);
    }

    void Straight(double length) {
        if (length >= 1) Run(length, g_);
    }

    // Up (or down, with a negative gradient) and level again.
    void Climb(double gradient, double straight) {
        Bend(gradient);
        Straight(straight);
        Bend(0);
    }

    // Up and back down to the same height; a negative gradient makes a dip.
    void Hump(double gradient, double straight, double top) {
        Climb(gradient, straight);
        Flat(top);
        Climb(-gradient, straight);
    }

    // A wall or an edge: one straight segment with a kink at both ends, level ground after it.
    void Wall(double dx, double dy) { Segment(dx, dy); }

    // One straight segment, kinked at both ends (a rock's face), level ground after it.
    void Segment(double dx, double dy) {
        points_.push_back({x_ + dx, h_ + dy});
        x_ = points_.back().x;
        h_ = points_.back().y;
        g_ = 0;
    }

    // Whole metres, so bends get a point every metre.
    double BendLength(double change) const { return std::max(1.0, std::ceil(std::fabs(change) / maxBend_)); }

    // Height gained by Climb(gradient, straight) from level ground.
    double ClimbHeight(double gradient, double straight) const {
        return gradient * (BendLength(gradient) + (straight >= 1 ? straight : 0));
    }

    // Positions relative to the current end of the track.
    void Place(std::string kind, std::string name, Point offset, Json settings = Json::object(),
               std::string pointSetting = {}) {
        Placed placed{std::move(kind),
                      std::move(name),
                      {x_ + offset.x, h_ + offset.y},
                      std::move(settings),
                      std::move(pointSetting)};
        if (!placed.pointSetting.empty()) {
            Json& at = placed.settings[placed.pointSetting];
            at = Json::array({x_ + at[0].get<double>(), h_ + at[1].get<double>()});
        }
        objects_.push_back(std::move(placed));
    }
    void AddOutline(Outline outline) {
        for (Point& p : outline.points) p = {x_ + p.x, h_ + p.y};
        outlines_.push_back(std::move(outline));
    }

    void Append(const Track& piece) {
        for (std::size_t i = 1; i < piece.points_.size(); ++i) {
            points_.push_back({x_ + piece.points_[i].x, h_ + piece.points_[i].y});
        }
        for (Outline o : piece.outlines_) {
            for (Point& p : o.points) p = {x_ + p.x, h_ + p.y};
            outlines_.push_back(std::move(o));
        }
        for (Placed o : piece.objects_) {
            o.at = {x_ + o.at.x, h_ + o.at.y};
            if (!o.pointSetting.empty()) {
                Json& at = o.settings[o.pointSetting];
                at = Json::array({x_ + at[0].get<double>(), h_ + at[1].get<double>()});
            }
            objects_.push_back(std::move(o));
        }
        x_ = points_.back().x;
        h_ = points_.back().y;
    }

private:
    double maxBend_;
    std::vector<Point> points_;
    std::vector<Outline> outlines_;
    std::vector<Placed> objects_;
    double x_ = 0, h_ = 0, g_ = 0;
};

// A ring band between two arcs about `centre`, from angle quarter `startQuarter` on, `steps` steps
// of 7.5 deg counter-clockwise (a loop's half).
Outline RingBand(Point centre, double inner, double outer, int startQuarter, int steps, std::string group);

// The height of a polyline at x (its end heights beyond its ends).
double HeightAt(const std::vector<Point>& pts, double x);

}  // namespace levelgen
