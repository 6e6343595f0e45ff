#pragma once

// The hand-made pieces a level is built from, and how hard each level makes them.

#include <cstdint>

#include "tools/levelgen/Track.h"

namespace levelgen {

// How hard a level is. Progress climbs steadily over the 100 levels; difficulty adds a rise inside
// each block of ten so a new terrain block opens a little easier than the last one ended.
struct Tuning {
    double progress;
    double difficulty;
    double maxGradient;  // steepest slope, rise over run
    double maxBend;      // fastest change of gradient per metre: how sharp crests and dips are
    double size;         // multiplies the straight runs of pieces
};

Tuning TuningFor(int level);

enum class Terrain { Ordinary, Sand, Snow };

enum class Piece {
    FlatRun,
    GentleHill,
    Hill,
    Rollers,
    TableTop,
    StepUp,
    Drop,
    Valley,
    RockGarden,
    Cliff,
    Gap,
    River,
    Bridge,
    Loop,
    // Under a roof: a rider too fast for them flies into the rock.
    Tunnel,    // a bump before a tunnel's mouth
    Overhang,  // a pit (a river on later levels) whose landing lies under a ledge
    Count
};

// Pieces that leave the ground, hang rock over it or slow the rider; never two in a row, and a
// chase ends before the first.
bool IsStunt(Piece p);
// Pieces with a roof over the ground, whose speed the rider must keep below a limit.
bool HasRoof(Piece p);

class Designer {
public:
    Designer(int level, const Tuning& tuning, Terrain terrain);

    SplitMix64& Rng() { return rng_; }

    // A piece for the track at this height after `last`; a roofed one when `roof` is set.
    Piece Pick(double height, Piece last, bool roof);
    Track Build(Piece piece);

private:
    // On the run-up to a loop on harder levels: a pad that pushes the bike on, a little before its end.
    void PlaceBoostPad(Track& p) const;
    // A fraction of the level's steepest slope; the upper end opens up as levels get harder.
    double Gradient(double lo, double hi);
    // The fastest a rider may come over a lip into the roofed stretch (m/s), easiest to hardest.
    double RoofSpeed();
    void BuildPit(Track& p, bool river, bool roofed);

    int level_;
    Tuning t_;
    Terrain terrain_;
    SplitMix64 rng_;
    int loops_ = 0;
};

}  // namespace levelgen
