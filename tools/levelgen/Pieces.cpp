#include "tools/levelgen/Pieces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/controls/ControlsObjectKinds.h"
#include "game/track/hazards/HazardKinds.h"
#include "game/track/markers/TrackObjectKinds.h"

namespace levelgen {
namespace {

// Only + - * / and sqrt/round/floor/ceil below: those are exact in IEEE arithmetic, so the output
// does not depend on the maths library. No trigonometry on the way to a level file.
constexpr double kTan30 = 0.5773502691896258;
constexpr double kTan40 = 0.8390996311772800;
constexpr double kTan15 = 0.2679491924311227;
constexpr double kTan25 = 0.4663076581549986;
constexpr double kTan6 = 0.1051042353256451;

constexpr double kHillTopMin = 3;  // m of level top on a steep hill

// The pieces that leave the ground, and from which level on they come.
constexpr int kFirstCliffLevel = 9;
constexpr int kFirstGapLevel = 7;
constexpr int kFirstLoopLevel = 14;
constexpr int kMaxLoops = 2;  // per level
constexpr int kFirstBridgeLevel = 5;
constexpr int kFirstRiverLevel = 16;
constexpr int kFirstBoostPadLevel = 20;
constexpr int kFirstRockLevel = 12;
constexpr int kFirstRiverOverhangLevel = 21;   // before it, the pit under a ledge is dry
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
constexpr double kGapMax = 11;                 // m, hardest
constexpr double kLoopRadiusMin = 5;           // m
constexpr double kLoopRadiusMax = 6.5;         // m
constexpr double kLoopSwitchAhead = 3;         // m before the loop's bottom where its far wall comes on
constexpr double kLoopExitSwitchHeight = 2.2;  // m above the ground: only a bike on the near wall meets it
constexpr int kLoopFarSteps = 24;              // 7.5 deg steps from the bottom up the far wall to the top
constexpr int kLoopNearSteps = 22;             // from the top down the near wall, stopping short of the bottom
constexpr double kLoopBand = 0.8;              // m, thickness of a loop's track

// Roofs. A flight is forecast as the autopilot forecasts it: the frame a metre over the lip, off
// along the lip's gradient, the suspension's pop making it up to 6 degrees steeper; the rider's
// head 1.4 m over the frame. The roof is put just over the highest flight of the fastest speed
// the piece allows, so every rider faster than that meets the rock.
constexpr double kGravity = 9.81;         // m/s²
constexpr double kFrameOverLip = 1.0;     // m
constexpr double kHeadOverFrame = 1.4;    // m
constexpr double kRoofMargin = 0.6;       // m between the highest head and the roof
constexpr double kRoofLowest = 3.3;       // m over the ground: a riding head clears it with room
constexpr double kRoofSpeedEasy = 18;     // m/s, the fastest allowed over the lip, easiest
constexpr double kRoofSpeedHard = 12;     // m/s, hardest
constexpr double kRoofSpeedMost = 20;     // m/s: a rider on the throttle alone comes faster
constexpr double kWindowEasy = 12;        // m/s between falling short and meeting the roof, easiest
constexpr double kWindowHard = 5;         // m/s, hardest
constexpr double kLandingBeyondWall = 2;  // m past the pit's far wall where a flight must come down

struct Flight {
    double x0, y0, vx, vy;
    double YAt(double x) const {
        const double t = (x - x0) / vx;
        return y0 + vy * t - 0.5 * kGravity * t * t;
    }
    // The frame's highest point from x on.
    double HighestFrom(double x) const {
        const double apexX = x0 + vx * vy / kGravity;
        return apexX >= x ? y0 + vy * vy / (2 * kGravity) : YAt(x);
    }
    // Where the frame comes down through height y (after the apex); NaN if it never gets there.
    double DownThrough(double y) const {
        const double a = 0.5 * kGravity, b = -vy, c = y - y0;
        const double disc = b * b - 4 * a * c;
        if (disc < 0) return NAN;
        return x0 + vx * (-b + std::sqrt(disc)) / (2 * a);
    }
};

// Off a lip at `lip` whose gradient is g, at speed v; `pop` turns the flight up by the
// suspension's pop.
Flight Launch(Point lip, double g, double v, bool pop) {
    if (pop) g = (g + kTan6) / (1 - g * kTan6);
    const double n = std::sqrt(1 + g * g);
    return {lip.x, lip.y + kFrameOverLip, v / n, v * g / n};
}

// A rock roof whose underside is level at `bottom` from x0 to x1, with a hill over it `height`
// high; the face over the mouth leans out a little towards the coming rider.
Outline Roof(double x0, double x1, double bottom, double height) {
    const double l = x1 - x0;
    Outline o;
    o.points = {{x0, bottom},
                {x1, bottom},
                {x1 + 1.5, bottom + height * 0.3},
                {x1 - l * 0.1, bottom + height * 0.75},
                {x0 + l * 0.55, bottom + height},
                {x0 + l * 0.2, bottom + height * 0.85},
                {x0 - 1.2, bottom + height * 0.35}};
    return o;
}

}  // namespace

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

bool IsStunt(Piece p) {
    return p == Piece::Cliff || p == Piece::Gap || p == Piece::River || p == Piece::Bridge || p == Piece::Loop ||
           p == Piece::RockGarden || HasRoof(p);
}

bool HasRoof(Piece p) { return p == Piece::Tunnel || p == Piece::Overhang; }

Designer::Designer(int level, const Tuning& tuning, Terrain terrain)
    : level_(level),
      t_(tuning),
      terrain_(terrain),
      rng_(0x6E6974726F726964ull ^ (static_cast<std::uint64_t>(level) * 0x9E3779B97F4A7C15ull)) {}

Piece Designer::Pick(double height, Piece last, bool roof) {
    const double d = t_.difficulty;
    double w[static_cast<int>(Piece::Count)] = {};
    auto set = [&](Piece p, double weight) { w[static_cast<int>(p)] = weight; };
    if (roof) {
        // Only after level riding: a piece that throws the bike far could land it at the lip,
        // too fast and too late to slow down.
        if (last != Piece::FlatRun && last != Piece::GentleHill && last != Piece::Rollers) return Piece::FlatRun;
        set(Piece::Tunnel, 1);
        if (level_ >= kFirstGapLevel) set(Piece::Overhang, 0.6 + 1.2 * d);
    } else {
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
        if (level_ >= kFirstRockLevel) set(Piece::RockGarden, 0.4 + 1.2 * d);
        if (level_ >= kFirstCliffLevel) set(Piece::Cliff, height < -20 ? 0 : (0.6 + 1.4 * d) * (height > 15 ? 2 : 1));
        if (level_ >= kFirstGapLevel) set(Piece::Gap, 0.8 + 1.6 * d);
        if (level_ >= kFirstRiverLevel) set(Piece::River, 0.6 + 1.2 * d);
        if (level_ >= kFirstBridgeLevel) set(Piece::Bridge, 0.8);
        if (level_ >= kFirstLoopLevel && loops_ < kMaxLoops) set(Piece::Loop, 0.5 + 0.8 * d);
        // The land shows in the pieces: dunes roll and mesas stand in the desert, the mountains
        // climb, drop and span their ravines with bridges.
        if (terrain_ == Terrain::Sand) {
            for (Piece p : {Piece::Rollers, Piece::GentleHill, Piece::TableTop}) w[static_cast<int>(p)] *= 1.8;
            w[static_cast<int>(Piece::Hill)] *= 0.5;
        } else if (terrain_ == Terrain::Snow) {
            for (Piece p : {Piece::Hill, Piece::Valley, Piece::Bridge, Piece::Cliff}) w[static_cast<int>(p)] *= 1.7;
            w[static_cast<int>(Piece::Rollers)] *= 0.5;
        }
    }
    // Two stunts in a row leave no room to settle between them.
    if (IsStunt(last)) {
        for (int i = 0; i < static_cast<int>(Piece::Count); ++i) {
            if (IsStunt(static_cast<Piece>(i))) w[i] = 0;
        }
    }
    double total = 0;
    for (double v : w) total += v;
    if (total <= 0) return Piece::FlatRun;
    double r = rng_.Unit() * total;
    for (int i = 0; i < static_cast<int>(Piece::Count); ++i) {
        r -= w[i];
        if (r < 0 && w[i] > 0) return static_cast<Piece>(i);
    }
    return Piece::FlatRun;
}

double Designer::RoofSpeed() { return Lerp(kRoofSpeedEasy, kRoofSpeedHard, t_.difficulty) + rng_.Range(-1.5, 1.5); }

void Designer::PlaceBoostPad(Track& p) const {
    if (level_ < kFirstBoostPadLevel) return;
    p.Place(std::string(game::kBoostPadKind), "", {-kBoostPadBeforeStunt, 0}, {{"force", kBoostPadForce}});
}

double Designer::Gradient(double lo, double hi) {
    double top = Lerp(lo, hi, 0.6 + 0.4 * t_.difficulty);
    return t_.maxGradient * rng_.Range(lo, top);
}

// A kicker, a pit and a landing a little lower. In the open the landing falls away, so any length
// of jump that clears the pit comes down on it; under a ledge it is a level shelf that the rock
// hangs over, so a jump must be long enough and no higher than the ledge allows. A river fills
// the pit, and a revive puts the bike back on the run-up rather than in the water.
void Designer::BuildPit(Track& p, bool river, bool roofed) {
    const double d = t_.difficulty;
    // Run-up: room to settle and to find the speed; more before a ledge, whose speed is narrow.
    p.Flat(roofed ? rng_.Range(45, 60) : rng_.Range(30, 40));
    if (river) {
        p.Place(std::string(game::kSpecialReviveKind), "", {-kSpecialReviveAhead, 0},
                {{"revive", Json::array({-kRunUpRevive, kReviveLift})}}, "revive");
    }
    const double kick = kTan15 + (kTan25 - kTan15) * rng_.Unit();
    p.Bend(kick);
    p.Straight(rng_.Range(2, 4));
    const Point lip{p.X(), p.Height()};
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
    if (!roofed) {
        p.Climb(-Gradient(0.35, 0.6), rng_.Range(8, 14));
        p.Flat(rng_.Range(10, 16));
        if (river) p.Place(std::string(game::kPassedPointKind), "", {-2, 0});
        return;
    }
    // The slowest jump that clears the far wall, the window of speeds the level allows over it,
    // and the ledge just over the highest of those flights.
    const double farWall = p.X();
    const double landY = p.Height();
    double slowest = 5;
    while (slowest < 30 &&
           !(Launch(lip, kick, slowest, false).DownThrough(landY + kFrameOverLip) >= farWall + kLandingBeyondWall))
        slowest += 0.25;
    const double fastest = std::min(kRoofSpeedMost, slowest + Lerp(kWindowEasy, kWindowHard, d) + rng_.Range(0, 1.5));
    const double mouth = farWall + rng_.Range(2, 5);
    const double highest = Launch(lip, kick, fastest, true).HighestFrom(mouth);
    const double bottom = std::max(landY + kRoofLowest, highest + kHeadOverFrame + kRoofMargin);
    const double length = rng_.Range(16, 26) * t_.size;
    p.AddOutline(Roof(mouth - p.X(), mouth - p.X() + length, bottom - landY, rng_.Range(5, 9)));
    // The landing falls away under the ledge as in the open, and is level again before it ends.
    p.Climb(-Gradient(0.3, 0.5), rng_.Range(4, 8));
    p.Flat(std::max(1.0, mouth + length - p.X()) + rng_.Range(4, 8));
    if (river) p.Place(std::string(game::kPassedPointKind), "", {-2, 0});
}

Track Designer::Build(Piece piece) {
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
        case Piece::Gap: BuildPit(p, false, false); break;
        case Piece::River: BuildPit(p, true, false); break;
        case Piece::Overhang: BuildPit(p, level_ >= kFirstRiverOverhangLevel, true); break;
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
            const double radius = rng_.Range(kLoopRadiusMin, kLoopRadiusMin + (kLoopRadiusMax - kLoopRadiusMin) * d);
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
        case Piece::RockGarden: {
            // Rocks to ride over: short sharp humps that throw a fast bike about.
            p.Flat(rng_.Range(8, 14));
            const int rocks = 8 + static_cast<int>(10 * d) + rng_.Below(5);
            for (int i = 0; i < rocks; ++i) {
                const double half = rng_.Range(0.6, 1.3);
                const double rise = rng_.Range(0.15, 0.3 + 0.35 * d);
                p.Segment(half, rise);
                p.Segment(half, -rise);
                p.Flat(rng_.Range(1, 3));
            }
            p.Flat(rng_.Range(6, 10));
            break;
        }
        case Piece::Tunnel: {
            // A bump before the mouth: over it faster than the tunnel allows, a rider flies
            // into the rock above the mouth.
            p.Flat(rng_.Range(40, 55));  // long enough that the throttle alone comes fast
            const double bump = Gradient(0.3, 0.55);
            p.Bend(bump);
            p.Straight(rng_.Range(1.5, 3));
            const Point lip{p.X(), p.Height()};
            p.Bend(0);
            p.Flat(rng_.Range(3, 8));
            const double top = p.Height();
            const double highest = Launch(lip, bump, RoofSpeed(), true).HighestFrom(p.X());
            const double bottom = std::max(top + kRoofLowest, highest + kHeadOverFrame + kRoofMargin);
            const double length = rng_.Range(14, 24) * s;
            p.AddOutline(Roof(0, length, bottom - top, rng_.Range(6, 11)));
            p.Flat(length + rng_.Range(6, 10));
            break;
        }
        case Piece::Count: break;
    }
    return p;
}

}  // namespace levelgen
