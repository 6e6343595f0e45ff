#include "game/state/SurfaceIndex.h"

#include <algorithm>
#include <bit>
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
        chain.top = pts.front().y;
        for (engine::Vec2 p : pts) chain.top = std::max(chain.top, p.y);
        if (!chain.edges.empty()) {
            chain.tops.emplace_back();
            for (engine::Vec2 p : pts) chain.tops.back().push_back(p.y);
            for (std::size_t span = 2; span <= pts.size(); span *= 2) {
                const std::vector<float>& below = chain.tops.back();
                std::vector<float> row(pts.size() - span + 1);
                for (std::size_t i = 0; i < row.size(); ++i) row[i] = std::max(below[i], below[i + span / 2]);
                chain.tops.push_back(std::move(row));
            }
        }
        chains_.push_back(std::move(chain));
    }
}

std::size_t SurfaceIndex::Bucket(const Chain& chain, float x) {
    // The bucket whose low edge is the last at or below x; rounding may put the guess one off.
    const float guess = (x - chain.from) * chain.perBucket;
    auto b = static_cast<std::size_t>(std::clamp(guess, 0.0f, static_cast<float>(chain.edges.size() - 1)));
    while (b > 0 && chain.edges[b] > x) --b;
    while (b + 1 < chain.edges.size() && chain.edges[b + 1] <= x) ++b;
    return b;
}

SurfaceIndex::Points::const_iterator SurfaceIndex::Find(const Chain& chain, float x) {
    const Points& pts = *chain.points;
    if (chain.edges.empty() || std::isnan(x)) return FirstAtOrPast(pts, x);
    const std::size_t b = Bucket(chain, x);
    // The answer lies between this bucket's first point and the next bucket's.
    const auto last = b + 1 < chain.starts.size() ? pts.begin() + chain.starts[b + 1] : pts.end();
    return std::lower_bound(pts.begin() + chain.starts[b], last, x, [](engine::Vec2 p, float v) { return p.x < v; });
}

float SurfaceIndex::HeightAt(float x) const {
    float best = std::numeric_limits<float>::quiet_NaN();
    for (const Chain& chain : chains_) {
        const Points& pts = *chain.points;
        if (x < pts.front().x || x > pts.back().x) continue;
        const float h = HeightBefore(pts, Find(chain, x), x);
        if (std::isnan(best) || h > best) best = h;
    }
    return best;
}

float SurfaceIndex::HighestOver(float x0, float x1) const {
    float best = std::numeric_limits<float>::quiet_NaN();
    for (const Chain& chain : chains_) {
        const Points& pts = *chain.points;
        if (x1 < pts.front().x || x0 > pts.back().x) continue;
        float top = chain.top;
        if (!chain.tops.empty() && !std::isnan(x0) && !std::isnan(x1)) {
            // Heights between x0 and x1 come from the points around them: the one before the
            // first point at or past x0, up to the first at or past x1. The buckets' first points
            // take in those without a search, and perhaps a few more.
            const std::size_t b0 = Bucket(chain, std::max(x0, pts.front().x));
            const std::size_t b1 = Bucket(chain, std::min(x1, pts.back().x));
            const std::size_t from = chain.starts[b0];
            const std::size_t to = b1 + 1 < chain.starts.size() ? chain.starts[b1 + 1] : pts.size() - 1;
            const std::size_t lo = from > 0 ? from - 1 : 0, hi = std::min(to, pts.size() - 1);
            const auto level = static_cast<std::size_t>(std::bit_width(hi - lo + 1) - 1);
            const std::vector<float>& row = chain.tops[level];
            top = std::max(row[lo], row[hi + 1 - (std::size_t{1} << level)]);
        }
        if (std::isnan(best) || top > best) best = top;
    }
    return best;
}

}  // namespace game
