#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/state/SurfaceIndex.h"

namespace game {

struct LevelData;

// A level's ground as a rider reads it: the surface with its bridge decks over it and without its
// rivers, the underside of what hangs over it (roofs, overhangs) and where its loops stand. Made
// once per level and shared by everyone who rides it.
class RideTerrain {
public:
    explicit RideTerrain(std::shared_ptr<const LevelData> level);
    // The terrain of that level: the one already made while anyone still rides it.
    static std::shared_ptr<const RideTerrain> Of(const std::shared_ptr<const LevelData>& level);

    // Height of usable ground at x; NaN where there is none, or only water.
    float GroundAt(float x) const;
    // A height GroundAt stays at or below from x0 to x1 (x0 <= x1): NaN where there is no ground.
    float GroundHighestOver(float x0, float x1) const;
    // Height of the lowest roof over the ground at x; NaN under open sky.
    float CeilingAt(float x) const;
    // A height CeilingAt stays at or above from x0 to x1 (x0 <= x1): NaN where the sky is open
    // all the way.
    float CeilingLowestOver(float x0, float x1) const;
    // Inside a loop-the-loop's outline, or just by it.
    bool InLoop(float x, float y) const;

private:
    void TakeCeilings();

    std::shared_ptr<const LevelData> level_;
    SurfaceIndex surface_;
    struct Deck {
        engine::Vec2 from, to;
    };
    std::vector<Deck> decks_;
    std::vector<std::pair<float, float>> waters_;  // x from, x to
    float ceilingFrom_ = 0;                        // m, x of the table's first entry
    std::vector<float> ceilings_;                  // every kCeilingStep metres
    struct Roof {
        std::size_t from, to;  // entries of ceilings_, both included
        float lowest;          // m
    };
    std::vector<Roof> roofs_;  // the runs of entries under a roof, in order
};

}  // namespace game
