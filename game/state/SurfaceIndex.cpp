#include "game/state/SurfaceIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/state/LevelFile.h"

namespace game {

namespace {

using Points = std::vector<engine::Vec2>;

constexpr std::size_t kBucketsPerPoint = 4;

Points::const_iterator FirstAtOrPast(const Points& pts, float x) {
    return std::lower_bound(pts.begin(), pts.end(), x, [](engine::Vec2 p, float v) { return p.x < v; });
}

}  // namespace

SurfaceIndex::SurfaceIndex(const LevelData& level) {
    for (const GroundChain& ground : level.ground) {
        if (ground.loop || !ground.active || ground.points.size() < 2) continue;
        const Points& pts = ground.points;
        Chain chain;
        chain.points = &pts;
        chain.sorted = std::is_sorted(pts.begin(), pts.end(), [](auto a, auto b) { return a.x < b.x; });
        const float length = pts.back().x - pts.front().x;
        if (chain.sorted && length > 0 && std::isfinite(length)) {
            // Points crowd where the ground is rough: several buckets a point keep every bucket short.
            const std::size_t buckets = pts.size() * kBucketsPerPoint;
            const float bucketWidth = length / static_cast<float>(buckets);
            chain.from = pts.front().x;
            chain.perBucket = 1 / bucketWidth;
            for (std::size_t b = 0; b < buckets; ++b) {
                const float edge = chain.from + static_cast<float>(b) * bucketWidth;
                chain.edges.push_back(edge);
                chain.starts.push_back(static_cast<std::uint32_t>(FirstAtOrPast(pts, edge) - pts.begin()));
            }
        }
        chains_.push_back(std::move(chain));
    }
}

float SurfaceIndex::HeightAt(float x) const {
    float best = std::numeric_limits<float>::quiet_NaN();
    for (const Chain& chain : chains_) {
        const Points& pts = *chain.points;
        if (x < pts.front().x || x > pts.back().x) continue;
        Points::const_iterator it;
        if (chain.edges.empty() || std::isnan(x)) {
            it = FirstAtOrPast(pts, x);
        } else {
            // The bucket whose low edge is the last at or below x; rounding may put the guess one off.
            const float guess = (x - chain.from) * chain.perBucket;
            auto b = static_cast<std::size_t>(std::clamp(guess, 0.0f, static_cast<float>(chain.edges.size() - 1)));
            while (b > 0 && chain.edges[b] > x) --b;
            while (b + 1 < chain.edges.size() && chain.edges[b + 1] <= x) ++b;
            // The answer lies between this bucket's first point and the next bucket's.
            const auto last = b + 1 < chain.starts.size() ? pts.begin() + chain.starts[b + 1] : pts.end();
            it = std::lower_bound(pts.begin() + chain.starts[b], last, x,
                                  [](engine::Vec2 p, float v) { return p.x < v; });
        }
        const float h = HeightBefore(pts, it, x);
        if (std::isnan(best) || h > best) best = h;
    }
    return best;
}

}  // namespace game
