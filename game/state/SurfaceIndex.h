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

private:
    struct Chain {
        const std::vector<engine::Vec2>* points = nullptr;
        bool sorted = true;                 // not sorted by x: searched as SurfaceHeightAt does
        float from = 0, perBucket = 1;      // m, buckets per m
        std::vector<float> edges;           // m, the low edge of each bucket
        std::vector<std::uint32_t> starts;  // the first point at or past each edge
    };
    std::vector<Chain> chains_;  // the level's open, active chains in its order
};

}  // namespace game
