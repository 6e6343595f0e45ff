#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/controls/ControlsObjectKinds.h"
#include "game/track/hazards/HazardKinds.h"
#include "game/track/markers/TrackObjectKinds.h"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

// Only + - * / and sqrt/round/floor/ceil below: those are exact in IEEE arithmetic, so the output
// does not depend on the maths library. No trigonometry on the way to a level file.
constexpr double kTan30 = 0.5773502691896258;
constexpr double kTan40 = 0.8390996311772800;
constexpr double kTan15 = 0.2679491924311227;
constexpr double kTan25 = 0.4663076581549986;

constexpr double kFirstLevelLength = 300;  // m
constexpr double kLastLevelLength = 1300;  // m
constexpr double kStartFlat = 30;
constexpr double kHillTopMin = 3;  // m of level top on a steep hill
constexpr double kEndFlat = 40;
constexpr double kSpawnX = 5;
constexpr double kSpawnHeight = 3;
constexpr double kFinishBeforeEnd = 25;  // m, the finish line stands on the last level stretch
constexpr double kReviveSpacing = 90;    // m, longest stretch without a revive point

// The pieces that leave the ground, and from which level on they come.
constexpr int kFirstCliffLevel = 9;
constexpr int kFirstGapLevel = 7;
constexpr int kFirstLoopLevel = 14;
constexpr int kMaxLoops = 2;  // per level
constexpr int kFirstBridgeLevel = 5;
constexpr int kFirstRiverLevel = 16;
constexpr int kFirstBoostPadLevel = 20;
constexpr double kBoostPadBeforeStunt = 12;    // m before the end of a run-up
constexpr double kBoostPadForce = 500;         // N·s, a few m/s more
constexpr double kBridgeMin = 8;               // m of bridge, easiest
constexpr double kBridgeMax = 20;              // m, hardest
constexpr double kRiverLevel = 1.5;            // m of water at the bottom of a pit
constexpr double kRunUpRevive = 25;            // m back along the run-up where a revive by a river puts the bike
constexpr double kSpecialReviveAhead = 2;      // m before the end of the run-up where that stretch begins
constexpr double kReviveLift = 1.5;            // m above the ground a revived bike is put
constexpr double kWallRun = 0.3;               // m of x a wall or an edge takes (surfaces never go back)
constexpr double kGapMin = 5;                  // m across a pit, easiest
constexpr double kGapMax = 13;                 // m, hardest
constexpr double kLoopRadiusMin = 5;           // m
constexpr double kLoopRadiusMax = 6.5;         // m
constexpr double kLoopSwitchAhead = 3;         // m before the loop's bottom where its far wall comes on
constexpr double kLoopExitSwitchHeight = 2.2;  // m above the ground: only a bike on the near wall meets it
constexpr int kLoopFarSteps = 24;              // 7.5 deg steps from the bottom up the far wall to the top
constexpr int kLoopNearSteps = 22;             // from the top down the near wall, stopping short of the bottom

// Chases at the start and level crossings with a train.
constexpr int kBallChaseEvery = 4;  // levels 3, 7, 11, ...
constexpr int kFirstOrangutanLevel = 26;
constexpr int kOrangutanEvery = 10;          // levels 26, 36, ... (in place of a ball)
constexpr double kChaseSpawnerX = 1;         // m: the rider starts ahead of it
constexpr double kChaseStartX = 0.8;         // m, where the chaser starts
constexpr double kChaseLengthMin = 120;      // m of chase, easiest
constexpr double kChaseLengthMax = 220;      // m, hardest
constexpr double kChaseLengthShortest = 50;  // m: less is no chase
constexpr double kChaseEndBeforeStunt = 5;   // m: a chase ends before the first stunt
constexpr double kChasePathStep = 4;         // m between way points
constexpr double kBallRadius = 1.2;          // m
constexpr double kBallSpeedMin = 11;         // m/s
constexpr double kBallSpeedMax = 16;         // m/s
constexpr double kOrangutanSpeedMin = 9;     // m/s
constexpr double kOrangutanSpeedMax = 13;    // m/s
constexpr int kFirstTrainLevel = 10;
constexpr int kTrainEvery = 6;              // levels 10, 16, 22, ...
constexpr double kTrainAfterRevive = 5;     // m
constexpr double kTrainLookBackAfter = 12;  // m past the crossing where the camera turns round
constexpr double kTrainStretch = 60;        // m from the crossing to where it turns forward again
constexpr double kTrainFarZ = 40;           // m either side of the track where the train runs
constexpr double kTrainSeconds = 4;         // s across
constexpr int kTrainCars = 3;

// Fly-over camera way points.
constexpr int kFlyoverPoints = 4;
constexpr double kFlyoverHeight = 8;   // m above the ground
constexpr double kFlyoverDepth = -30;  // m, the camera's z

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

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

double Round2(double v) {
    double r = std::round(v * 100.0) / 100.0;
    return r == 0 ? 0.0 : r;  // no "-0" in the files
}

// How hard a level is. Progress climbs steadily over the 100 levels; difficulty adds a rise inside
// each block of ten so a new terrain block opens a little easier than the last one ended.
struct Tuning {
    double progress;
    double difficulty;
    double maxGradient;  // steepest slope, rise over run
    double maxBend;      // fastest change of gradient per metre: how sharp crests and dips are
    double size;         // multiplies the straight runs of pieces
};

Tuning TuningFor(int level) {
    Tuning t;
    t.progress = (level - 1) / 99.0;
    t.difficulty = std::clamp(0.85 * t.progress + 0.15 * ((level - 1) % 10) / 9.0, 0.0, 1.0);
    // A little under the limit so rounding the points to centimetres cannot push past it.
    t.maxGradient = Lerp(kTan30, kTan40, t.progress) * 0.985;
    t.maxBend = 0.08 + 0.10 * t.difficulty;
    t.size = 1 + 0.8 * t.difficulty;
    return t;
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
    void Wall(double dx, double dy) {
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

// A ring band between two arcs about `centre`, from angle `from` to `to` in steps of kArcStep.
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

enum class Piece {
    FlatRun,
    GentleHill,
    Hill,
    Rollers,
    TableTop,
    StepUp,
    Drop,
    Valley,
    Cliff,
    Gap,
    River,
    Bridge,
    Loop,
    Count
};

constexpr double kLoopBand = 0.8;  // m, thickness of a loop's track

class Designer {
public:
    Designer(int level, const Tuning& tuning)
        : level_(level),
          t_(tuning),
          rng_(0x6E6974726F726964ull ^ (static_cast<std::uint64_t>(level) * 0x9E3779B97F4A7C15ull)) {}

    SplitMix64& Rng() { return rng_; }

    Piece Pick(double height, Piece last) {
        const double d = t_.difficulty;
        double w[static_cast<int>(Piece::Count)] = {};
        auto set = [&](Piece p, double weight) { w[static_cast<int>(p)] = weight; };
        set(Piece::FlatRun, 0.6);
        set(Piece::GentleHill, 3.0 - 2.0 * d);
        set(Piece::Hill, 2.0);
        set(Piece::Valley, 1.5);
        if (level_ >= 3) set(Piece::Rollers, 1.0 + 2.0 * d);
        if (level_ >= 6) set(Piece::TableTop, 0.8 + 2.0 * d);
        if (level_ >= 4) {
            // Keep the track within a band of heights: climbs and drops lean back toward the start.
            set(Piece::StepUp, height > 30 ? 0 : (1.0 + d) * (height < -10 ? 3 : 1));
            set(Piece::Drop, height < -20 ? 0 : (1.0 + d) * (height > 15 ? 3 : 1));
        }
        if (level_ >= kFirstCliffLevel) set(Piece::Cliff, height < -20 ? 0 : (0.6 + 1.4 * d) * (height > 15 ? 2 : 1));
        if (level_ >= kFirstGapLevel) set(Piece::Gap, 0.8 + 1.6 * d);
        if (level_ >= kFirstRiverLevel) set(Piece::River, 0.6 + 1.2 * d);
        if (level_ >= kFirstBridgeLevel) set(Piece::Bridge, 0.8);
        if (level_ >= kFirstLoopLevel && loops_ < kMaxLoops) set(Piece::Loop, 0.5 + 0.8 * d);
        // Two stunts in a row leave no room to settle between them.
        if (IsStunt(last)) {
            for (Piece p : {Piece::Cliff, Piece::Gap, Piece::River, Piece::Bridge, Piece::Loop}) set(p, 0);
        }
        double total = 0;
        for (double v : w) total += v;
        double r = rng_.Unit() * total;
        for (int i = 0; i < static_cast<int>(Piece::Count); ++i) {
            r -= w[i];
            if (r < 0 && w[i] > 0) return static_cast<Piece>(i);
        }
        return Piece::FlatRun;
    }

    static bool IsStunt(Piece p) {
        return p == Piece::Cliff || p == Piece::Gap || p == Piece::River || p == Piece::Bridge || p == Piece::Loop;
    }

    Track Build(Piece piece) {
        Track p(t_.maxBend);
        const double s = t_.size;
        const double d = t_.difficulty;
        switch (piece) {
            case Piece::FlatRun: p.Flat(rng_.Range(10, 25)); break;
            case Piece::GentleHill: p.Hump(Gradient(0.25, 0.5), rng_.Range(4, 12) * s, rng_.Range(0, 10) * s); break;
            case Piece::Hill:
                // A steep hill gets a flat top: a sharp crest there throws the bike off nose first.
                p.Hump(Gradient(0.45, 0.85), rng_.Range(3, 10) * s, rng_.Range(kHillTopMin, kHillTopMin + 6));
                break;
            case Piece::Valley: p.Hump(-Gradient(0.4, 0.8), rng_.Range(3, 10) * s, rng_.Range(2, 10)); break;
            case Piece::Rollers: {
                int count = 3 + rng_.Below(2 + static_cast<int>(4 * d));
                double g = Gradient(0.3, 0.6);
                for (int i = 0; i < count; ++i) {
                    p.Hump(g, 0, 0);
                    p.Flat(rng_.Range(0, 3));
                }
                break;
            }
            case Piece::TableTop: {
                p.Flat(rng_.Range(8, 14));  // run-up
                double up = Gradient(0.6, 1.0);
                double upStraight = rng_.Range(2, 8) * s;
                p.Climb(up, upStraight);
                p.Flat(rng_.Range(8, 18) * s);
                // A longer, gentler landing side that comes back down about as far as it went up.
                double down = up * rng_.Range(0.6, 0.9);
                double downStraight = p.ClimbHeight(up, upStraight) / down - p.BendLength(down);
                p.Climb(-down, downStraight);
                p.Flat(rng_.Range(6, 12));
                break;
            }
            case Piece::StepUp:
                p.Flat(rng_.Range(4, 8));
                p.Climb(Gradient(0.6, 1.0), rng_.Range(1, 6) * s);
                p.Flat(rng_.Range(8, 16));
                break;
            case Piece::Drop:
                p.Flat(rng_.Range(4, 8));
                p.Climb(-Gradient(0.6, 1.0), rng_.Range(2, 8) * s);
                p.Flat(rng_.Range(8, 16));
                break;
            case Piece::Cliff: {
                // Off an edge: the bike flies and comes down on a slope that falls away below it.
                p.Flat(rng_.Range(12, 18));
                p.Wall(kWallRun, -rng_.Range(2, 2 + 4 * d));
                p.Climb(-Gradient(0.5, 0.8), rng_.Range(6, 12));
                p.Flat(rng_.Range(10, 16));
                break;
            }
            case Piece::Gap:
            case Piece::River: {
                // A kicker, a pit and a landing a little lower that falls away, so any length of
                // jump that clears the pit comes down on it. A river fills the pit, and a revive
                // puts the bike back on the run-up rather than in the water.
                const bool river = piece == Piece::River;
                p.Flat(rng_.Range(30, 40));  // run-up: room to settle and to find the speed
                if (river) {
                    p.Place(std::string(game::kSpecialReviveKind), "", {-kSpecialReviveAhead, 0},
                            {{"revive", Json::array({-kRunUpRevive, kReviveLift})}}, "revive");
                }
                const double kick = kTan15 + (kTan25 - kTan15) * rng_.Unit();
                p.Bend(kick);
                p.Straight(rng_.Range(2, 4));
                const double width = rng_.Range(kGapMin, kGapMin + (kGapMax - kGapMin) * d);
                const double pit = rng_.Range(4, 7);
                const double lower = rng_.Range(0.5, 2.0);
                p.Wall(kWallRun, -pit);
                if (river) {
                    p.Place(std::string(game::kWaterKind), "", {0, kRiverLevel},
                            {{"width", Round2(width - 2 * kWallRun)}, {"depth", kRiverLevel}});
                }
                p.Flat(width - 2 * kWallRun);
                p.Wall(kWallRun, pit - lower);
                p.Climb(-Gradient(0.35, 0.6), rng_.Range(8, 14));
                p.Flat(rng_.Range(10, 16));
                if (river) p.Place(std::string(game::kPassedPointKind), "", {-2, 0});
                break;
            }
            case Piece::Bridge: {
                // A plank bridge over a river in a ravine.
                p.Flat(rng_.Range(12, 20));
                const double span = rng_.Range(kBridgeMin, kBridgeMin + (kBridgeMax - kBridgeMin) * d);
                const double ravine = rng_.Range(4, 6);
                p.Place(std::string(game::kBridgeKind), "", {0, 0}, {{"length", Round2(span)}});
                p.Wall(kWallRun, -ravine);
                p.Place(std::string(game::kWaterKind), "", {0, kRiverLevel},
                        {{"width", Round2(span - 2 * kWallRun)}, {"depth", kRiverLevel}});
                p.Flat(span - 2 * kWallRun);
                p.Wall(kWallRun, ravine);
                p.Flat(rng_.Range(10, 16));
                break;
            }
            case Piece::Loop: {
                ++loops_;
                const double radius =
                    rng_.Range(kLoopRadiusMin, kLoopRadiusMin + (kLoopRadiusMax - kLoopRadiusMin) * d);
                const std::string name = "loop" + std::to_string(loops_);
                p.Flat(rng_.Range(30, 40));  // run-up for speed
                PlaceBoostPad(p);
                // Entering, only the far wall is there; the near wall comes on once the bike is in
                // (0.4 s after the first switch), and the far wall goes off on the way down the
                // near wall, so the bike rides out through it.
                p.Place(std::string(game::kChangePointKind), name + " in", {-kLoopSwitchAhead, 0},
                        {{"hill", name + "_far"}, {"po", name + "_near"}, {"height", 3}});
                const Point centre{0, radius};
                p.AddOutline(RingBand(centre, radius, radius + kLoopBand, 3, kLoopFarSteps, name + "_far"));
                p.AddOutline(RingBand(centre, radius, radius + kLoopBand, 1, kLoopNearSteps, name + "_near"));
                p.Place(std::string(game::kChangePointTwoKind), name + " out", {-0.75 * radius, kLoopExitSwitchHeight},
                        {{"hill", name + "_far"}, {"height", radius}});
                p.Flat(radius + rng_.Range(20, 28));
                break;
            }
            case Piece::Count: break;
        }
        return p;
    }

private:
    // On the run-up to a loop on harder levels: a pad that pushes the bike on, a little before its end.
    void PlaceBoostPad(Track& p) const {
        if (level_ < kFirstBoostPadLevel) return;
        p.Place(std::string(game::kBoostPadKind), "", {-kBoostPadBeforeStunt, 0}, {{"force", kBoostPadForce}});
    }

    // A fraction of the level's steepest slope; the upper end opens up as levels get harder.
    double Gradient(double lo, double hi) {
        double top = Lerp(lo, hi, 0.6 + 0.4 * t_.difficulty);
        return t_.maxGradient * rng_.Range(lo, top);
    }

    int level_;
    Tuning t_;
    SplitMix64 rng_;
    int loops_ = 0;
};

double HeightAt(const std::vector<Point>& pts, double x) {
    auto it = std::lower_bound(pts.begin(), pts.end(), x, [](const Point& p, double v) { return p.x < v; });
    if (it == pts.begin()) return it->y;
    if (it == pts.end()) return pts.back().y;
    const Point& a = *(it - 1);
    const Point& b = *it;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

std::string FormatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", Round2(v));
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

// nlohmann's pretty printer puts every coordinate on its own line; a point per line keeps the
// files readable and their diffs small.
void Emit(const Json& v, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    switch (v.type()) {
        case Json::value_t::object: {
            if (v.empty()) {
                out += "{}";
                return;
            }
            out += "{\n";
            bool first = true;
            for (const auto& item : v.items()) {
                if (!first) out += ",\n";
                first = false;
                out += pad + Json(item.key()).dump() + ": ";
                Emit(item.value(), indent + 2, out);
            }
            out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
            return;
        }
        case Json::value_t::array: {
            if (v.empty()) {
                out += "[]";
                return;
            }
            bool numbers = std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); });
            if (numbers) {
                out += "[";
                for (std::size_t i = 0; i < v.size(); ++i) {
                    if (i) out += ", ";
                    Emit(v[i], indent, out);
                }
                out += "]";
                return;
            }
            out += "[\n";
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += ",\n";
                out += pad;
                Emit(v[i], indent + 2, out);
            }
            out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
            return;
        }
        case Json::value_t::number_float: out += FormatNumber(v.get<double>()); return;
        default: out += v.dump(); return;
    }
}

const char* TerrainOf(int level) {
    static const char* const kinds[] = {"ordinary", "sand", "snow"};
    return kinds[((level - 1) / 10) % 3];
}

std::string NameOf(int level) {
    static const char* const prefixes[3][10] = {
        {"Meadow", "Orchard", "Hedgerow", "Quarry", "Clover", "Windmill", "Bramble", "Pasture", "Millstone", "Heather"},
        {"Dune", "Mesa", "Canyon", "Oasis", "Sirocco", "Cactus", "Scorpion", "Mirage", "Sandstone", "Caravan"},
        {"Frost", "Glacier", "Powder", "Icicle", "Blizzard", "Pine", "Avalanche", "Tundra", "Snowdrift", "Crevasse"},
    };
    static const char* const rounds[] = {"Run", "Trail", "Ridge", "Pass"};
    const int block = (level - 1) / 10;
    return std::string(prefixes[block % 3][(level - 1) % 10]) + " " + rounds[std::min(block / 3, 3)];
}

struct Decoration {
    double x;
    std::string shape;
    double scale;
};

// Scenery that suits the terrain, spread along the track away from the start and finish.
std::vector<Decoration> PlaceDecorations(int level, double length, const std::vector<std::pair<double, double>>& stunts,
                                         SplitMix64& rng) {
    struct Choice {
        const char* shape;
        int weight;
        double minScale, maxScale;
    };
    std::vector<Choice> choices;
    std::string_view terrain = TerrainOf(level);
    if (terrain == "ordinary") choices = {{"tree", 3, 0.8, 1.6}, {"bush", 2, 0.6, 1.2}, {"rock", 1, 0.5, 1.4}};
    if (terrain == "sand") choices = {{"rock", 3, 0.5, 1.8}, {"bush", 2, 0.5, 1.0}, {"tree", 1, 0.7, 1.1}};
    if (terrain == "snow") choices = {{"tree", 3, 0.9, 1.8}, {"rock", 2, 0.5, 1.4}};
    int totalWeight = 0;
    for (const Choice& c : choices) totalWeight += c.weight;

    std::vector<Decoration> out;
    out.push_back({15, "sign", 1});
    const int count = 4 + (level - 1) / 12;
    for (int i = 0; i < count; ++i) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            double x = Round2(rng.Range(kStartFlat, length - kEndFlat));
            bool crowded =
                std::any_of(out.begin(), out.end(), [&](const Decoration& d) { return std::fabs(d.x - x) < 8; });
            bool inStunt =
                std::any_of(stunts.begin(), stunts.end(), [&](const auto& s) { return x > s.first && x < s.second; });
            if (crowded || inStunt) continue;
            int pick = rng.Below(totalWeight);
            const Choice* c = &choices.front();
            for (const Choice& each : choices) {
                if (pick < each.weight) {
                    c = &each;
                    break;
                }
                pick -= each.weight;
            }
            out.push_back({x, c->shape, Round2(rng.Range(c->minScale, c->maxScale))});
            break;
        }
    }
    out.push_back({length - 10, "flag", 1});
    std::sort(out.begin(), out.end(), [](const Decoration& a, const Decoration& b) { return a.x < b.x; });
    return out;
}

using Stretches = std::vector<std::pair<double, double>>;

double FirstStuntAfter(const Stretches& stunts, double x) {
    double first = std::numeric_limits<double>::infinity();
    for (const auto& s : stunts) {
        if (s.second > x) first = std::min(first, s.first);
    }
    return first;
}

Json At(double x, double y) { return Json::array({Round2(x), Round2(y)}); }

// Some levels open with a chase: a ball (on later levels now and then the orangutan) comes after
// the rider along the ground, from just behind the start to the end of the stretch.
std::vector<Json> PlaceChase(int level, const Tuning& tuning, const std::vector<Point>& points, const Stretches& stunts,
                             double spawnY) {
    const bool orangutan = level >= kFirstOrangutanLevel && level % kOrangutanEvery == kOrangutanEvery - 4;
    const bool ball = level % kBallChaseEvery == kBallChaseEvery - 1;
    if (!orangutan && !ball) return {};
    const double end = std::min(kChaseStartX + Lerp(kChaseLengthMin, kChaseLengthMax, tuning.difficulty),
                                FirstStuntAfter(stunts, kChaseStartX) - kChaseEndBeforeStunt);
    if (end < kChaseLengthShortest) return {};
    const double lift = orangutan ? 0 : kBallRadius;
    Json path = Json::array();
    double length = 0, lastX = kChaseStartX, lastY = HeightAt(points, kChaseStartX) + lift;
    for (double x = kChaseStartX; x <= end; x += kChasePathStep) {
        const double y = HeightAt(points, x) + lift;
        length += std::sqrt((x - lastX) * (x - lastX) + (y - lastY) * (y - lastY));
        lastX = x;
        lastY = y;
        path.push_back(At(x, y));
    }
    const double speed = orangutan ? Lerp(kOrangutanSpeedMin, kOrangutanSpeedMax, tuning.difficulty)
                                   : Lerp(kBallSpeedMin, kBallSpeedMax, tuning.difficulty);

    Json chaser;
    chaser["kind"] = std::string(game::kChaserKind);
    chaser["name"] = orangutan ? "orangutan" : "ball";
    chaser["position"] = At(kChaseSpawnerX, HeightAt(points, kChaseSpawnerX));
    chaser["settings"]["chaser"] = orangutan ? "orangutan" : "ball";
    chaser["settings"]["path"] = path;
    chaser["settings"]["time"] = Round2(std::floor(length / speed * 10 + 0.5) / 10);
    chaser["settings"]["checkpoint"] = "chase end";
    if (!orangutan) chaser["settings"]["radius"] = kBallRadius;

    Json chaseEnd;
    chaseEnd["kind"] = std::string(game::kChaseEndKind);
    chaseEnd["name"] = "chase end";
    chaseEnd["position"] = At(end, HeightAt(points, end));
    std::vector<Json> out{chaser, chaseEnd};
    if (!orangutan) {
        // The rider starts ahead of the ball: the shield shows while the ball is held back.
        Json shield;
        shield["kind"] = std::string(game::kShieldKind);
        shield["position"] = At(kSpawnX, spawnY);
        out.push_back(shield);
    }
    return out;
}

// Some levels have a level crossing: just after the rider is over it, the camera turns round to
// watch a train go through behind him, and turns forward again a little later.
std::vector<Json> PlaceTrain(int level, const std::vector<Point>& points, const Stretches& stunts,
                             const std::vector<Placed>& placed, double end) {
    if (level < kFirstTrainLevel || level % kTrainEvery != kTrainEvery - 2) return {};
    for (const Placed& p : placed) {
        if (p.kind != game::kRevivePointKind || p.at.x < end / 3) continue;
        const double crossing = p.at.x + kTrainAfterRevive;
        const double clear = crossing + kTrainStretch;
        if (FirstStuntAfter(stunts, crossing - kTrainAfterRevive) < clear || clear > end - kFinishBeforeEnd - 10)
            continue;
        const double h = HeightAt(points, crossing);
        Json train;
        train["kind"] = std::string(game::kTrainKind);
        train["name"] = "train";
        train["position"] = Json::array({Round2(crossing), Round2(h), kTrainFarZ});
        train["settings"]["path"] = Json::array({Json::array({Round2(crossing), Round2(h), -kTrainFarZ})});
        train["settings"]["time"] = kTrainSeconds;
        train["settings"]["cars"] = kTrainCars;
        train["settings"]["active"] = false;
        auto checkPoint = [&](double x, bool back) {
            Json c;
            c["kind"] = std::string(game::kCheckPointKind);
            c["position"] = At(x, HeightAt(points, x));
            if (back) {
                c["settings"]["back"] = true;
                c["settings"]["trains"] = Json::array({"train"});
            }
            return c;
        };
        // Facing forward again clears the revive point, so a new one follows at once.
        Json revive;
        revive["kind"] = std::string(game::kRevivePointKind);
        revive["position"] = At(clear + 2, HeightAt(points, clear + 2));
        return {train, checkPoint(crossing + kTrainLookBackAfter, true), checkPoint(clear, false), revive};
    }
    return {};
}

}  // namespace

std::string LevelFileName(int levelNumber) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "level_%03d.json", levelNumber);
    return buf;
}

std::string GenerateLevelJson(int levelNumber) {
    if (levelNumber < 1 || levelNumber > kLevelCount) throw std::out_of_range("level number out of range");
    const Tuning tuning = TuningFor(levelNumber);
    Designer designer(levelNumber, tuning);
    Track track(tuning.maxBend);

    // Stretches where scenery would stand in a pit or in a loop.
    std::vector<std::pair<double, double>> stunts;
    double lastRevive = 0;
    int revives = 0;
    auto placeRevive = [&] {
        track.Place(std::string(game::kRevivePointKind), "revive " + std::to_string(++revives), {0, 0});
        lastRevive = track.X();
    };

    const double length = Lerp(kFirstLevelLength, kLastLevelLength, tuning.progress);
    track.Flat(kStartFlat);
    Piece last = Piece::FlatRun;
    while (true) {
        const double room = length - kEndFlat - track.X();
        if (room < 12) {
            track.Flat(room);
            break;
        }
        // Try a few pieces for one that fits; otherwise close with a level stretch.
        bool placed = false;
        for (int attempt = 0; attempt < 6 && !placed; ++attempt) {
            const Piece kind = designer.Pick(track.Height(), last);
            Track piece = designer.Build(kind);
            if (piece.X() <= room) {
                const double from = track.X();
                track.Append(piece);
                if (Designer::IsStunt(kind)) stunts.emplace_back(from, track.X());
                // After a stunt, or after a long stretch, a revive point on the level ground.
                if (Designer::IsStunt(kind) || track.X() - lastRevive >= kReviveSpacing) placeRevive();
                last = kind;
                placed = true;
            }
        }
        if (!placed) {
            track.Flat(room);
            break;
        }
    }
    track.Flat(kEndFlat);
    track.Place(std::string(game::kFinishKind), "FInish", {-kFinishBeforeEnd, 0});

    std::vector<Point> points;
    for (const Point& p : track.Points()) points.push_back({Round2(p.x), Round2(p.y)});
    const double end = points.back().x;

    Json level;
    level["format"] = 1;
    level["name"] = NameOf(levelNumber);
    level["terrain"] = TerrainOf(levelNumber);
    const double spawnY = Round2(HeightAt(points, kSpawnX) + kSpawnHeight);
    level["spawn"] = Json::array({kSpawnX, spawnY});

    Json ground = Json::array();
    Json surface;
    surface["points"] = Json::array();
    for (const Point& p : points) surface["points"].push_back(Json::array({p.x, p.y}));
    ground.push_back(surface);
    for (const Outline& o : track.Outlines()) {
        Json chain;
        chain["points"] = Json::array();
        for (const Point& p : o.points) chain["points"].push_back(Json::array({Round2(p.x), Round2(p.y)}));
        chain["loop"] = true;
        chain["group"] = o.group;
        chain["active"] = o.active;
        ground.push_back(chain);
    }
    level["ground"] = ground;

    level["objects"] = Json::array();
    for (const Placed& p : track.Objects()) {
        Json object;
        object["kind"] = p.kind;
        if (!p.name.empty()) object["name"] = p.name;
        object["position"] = Json::array({Round2(p.at.x), Round2(p.at.y)});
        if (!p.settings.empty()) object["settings"] = p.settings;
        level["objects"].push_back(object);
    }
    for (const Json& object : PlaceChase(levelNumber, tuning, points, stunts, spawnY))
        level["objects"].push_back(object);
    for (const Json& object : PlaceTrain(levelNumber, points, stunts, track.Objects(), end))
        level["objects"].push_back(object);
    for (const Decoration& d : PlaceDecorations(levelNumber, end, stunts, designer.Rng())) {
        Json object;
        object["kind"] = "decoration";
        object["position"] = Json::array({d.x, Round2(HeightAt(points, d.x))});
        object["settings"]["shape"] = d.shape;
        if (d.scale != 1) object["settings"]["scale"] = d.scale;
        level["objects"].push_back(object);
    }

    // The fly-over looks along the whole track from the finish back to the start, a little above it.
    Json flyover = Json::array();
    for (int i = kFlyoverPoints - 1; i >= 0; --i) {
        const double x = Round2(kSpawnX + (end - kFinishBeforeEnd - kSpawnX) * i / (kFlyoverPoints - 1));
        flyover.push_back(Json::array({x, Round2(HeightAt(points, x) + kFlyoverHeight), kFlyoverDepth}));
    }
    level["flyover"] = flyover;

    std::string out;
    Emit(level, 0, out);
    out += "\n";
    return out;
}

}  // namespace levelgen
