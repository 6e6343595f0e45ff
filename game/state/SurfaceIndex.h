#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct LevelData;

// SurfaceHeightAt of one level, read many times a frame by every rider's planning: the same
// answer to the last bit, with each chain's points found through a table of buckets instead of
// a binary search over the whole chain.
class SurfaceIndex {
public:
    explicit SurfaceIndex(const LevelData& level);

    float HeightAt(float x) const;
    // A height that HeightAt stays at or below everywhere from x0 to x1 (x0 <= x1); NaN where no
    // chain reaches into that stretch. Exact up to the rounding of HeightAt's interpolation.
    float HighestOver(float x0, float x1) const;

private:
    struct Chain {
        const std::vector<engine::Vec2>* points = nullptr;
        bool sorted = true;                 // not sorted by x: searched as SurfaceHeightAt does
        float from = 0, perBucket = 1;      // m, buckets per m
        std::vector<float> edges;           // m, the low edge of each bucket
        std::vector<std::uint32_t> starts;  // the first point at or past each edge
        // tops[k][i]: the highest of points i to i + 2^k - 1 (sorted chains), for HighestOver
        std::vector<std::vector<float>> tops;
        float top = 0;  // m, the chain's highest point
    };
    using Points = std::vector<engine::Vec2>;
    static std::size_t Bucket(const Chain& chain, float x);
    static Points::const_iterator Find(const Chain& chain, float x);
    std::vector<Chain> chains_;  // the level's open, active chains in its order
};

}  // namespace game
