#include "game/controls/RideTerrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"
#include "game/track/hazards/HazardKinds.h"

namespace game {

namespace {

constexpr float kLoopMargin = 1.5f;          // m around a loop's outline that still counts as inside it
constexpr float kCeilingStep = 0.25f;        // m between the entries of the ceiling table
constexpr float kCeilingAboveGround = 0.5f;  // m: an outline edge lower than this over the ground is no roof

}  // namespace

RideTerrain::RideTerrain(std::shared_ptr<const LevelData> level) : level_(std::move(level)), surface_(*level_) {
    for (const PlacedObject& placed : level_->objects) {
        const engine::Vec2 from = placed.position.xy();
        if (placed.kind == kBridgeKind) {
            const BridgeSettings bridge = ReadBridgeSettings(SettingsReader(placed));
            decks_.push_back({from, from + engine::Vec2{bridge.length, bridge.rise}});
        } else if (placed.kind == kWaterKind) {
            waters_.push_back({from.x, from.x + ReadWaterSettings(SettingsReader(placed)).width});
        }
    }
    TakeCeilings();
}

std::shared_ptr<const RideTerrain> RideTerrain::Of(const std::shared_ptr<const LevelData>& level) {
    // Only a weak hold: the riders keep it alive, and a level that went is never matched again.
    static std::weak_ptr<const RideTerrain> last;
    std::shared_ptr<const RideTerrain> terrain = last.lock();
    if (!terrain || terrain->level_ != level) {
        terrain = std::make_shared<const RideTerrain>(level);
        last = terrain;
    }
    return terrain;
}

// Fixed closed outlines are roofs and overhangs (loops switch, and are ridden on): their lowest
// edge above the ground at each x.
void RideTerrain::TakeCeilings() {
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (const GroundChain& chain : level_->ground) {
        if (!chain.loop || !chain.group.empty()) continue;
        for (engine::Vec2 p : chain.points) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    }
    if (!(lo < hi)) return;
    ceilingFrom_ = lo;
    ceilings_.assign(static_cast<std::size_t>((hi - lo) / kCeilingStep) + 2, NAN);
    for (std::size_t i = 0; i < ceilings_.size(); ++i) {
        const float x = lo + static_cast<float>(i) * kCeilingStep;
        const float ground = SurfaceHeightAt(*level_, x);
        float& roof = ceilings_[i];
        for (const GroundChain& chain : level_->ground) {
            if (!chain.loop || !chain.group.empty()) continue;
            for (std::size_t k = 0; k < chain.points.size(); ++k) {
                const engine::Vec2 a = chain.points[k], b = chain.points[(k + 1) % chain.points.size()];
                if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x) || a.x == b.x) continue;
                const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
                if (!std::isnan(ground) && y < ground + kCeilingAboveGround) continue;
                if (std::isnan(roof) || y < roof) roof = y;
            }
        }
        if (std::isnan(roof)) continue;
        if (roofs_.empty() || roofs_.back().to + 1 != i) {
            roofs_.push_back({i, i, roof});
        } else {
            roofs_.back().to = i;
            roofs_.back().lowest = std::min(roofs_.back().lowest, roof);
        }
    }
}

float RideTerrain::CeilingAt(float x) const {
    if (ceilings_.empty()) return NAN;
    const float at = (x - ceilingFrom_) / kCeilingStep;
    if (at < 0 || at >= static_cast<float>(ceilings_.size() - 1)) return NAN;
    const auto i = static_cast<std::size_t>(at);
    const float a = ceilings_[i], b = ceilings_[i + 1];
    // The lower of the two neighbours: a roof that starts between them is there already.
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return std::min(a, b);
}

float RideTerrain::CeilingLowestOver(float x0, float x1) const {
    if (roofs_.empty()) return NAN;
    // CeilingAt reads the entry at or before x and the next one: the entries from x0's to the one
    // after x1's (all of them for a stretch that is no stretch).
    const float last = static_cast<float>(ceilings_.size() - 1);
    std::size_t lo = 0, hi = ceilings_.size();
    if (x0 <= x1) {
        const float a = (x0 - ceilingFrom_) / kCeilingStep, b = (x1 - ceilingFrom_) / kCeilingStep;
        if (b < 0 || a >= last) return NAN;  // wholly before or past the table, as CeilingAt reads it
        lo = static_cast<std::size_t>(std::max(a, 0.0f));
        hi = static_cast<std::size_t>(std::min(b, last)) + 1;
    }
    float lowest = NAN;
    for (const Roof& roof : roofs_) {
        if (roof.to < lo) continue;
        if (roof.from > hi) break;
        lowest = std::fmin(lowest, roof.lowest);
    }
    return lowest;
}

bool RideTerrain::InLoop(float x, float y) const {
    for (const GroundChain& chain : level_->ground) {
        if (!chain.loop || chain.group.empty()) continue;
        float lo = std::numeric_limits<float>::infinity(), hi = -lo, bottom = lo, top = -lo;
        for (engine::Vec2 p : chain.points) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
        if (x > lo - kLoopMargin && x < hi + kLoopMargin && y > bottom - kLoopMargin && y < top + kLoopMargin) {
            return true;
        }
    }
    return false;
}

float RideTerrain::GroundAt(float x) const {
    float ground = surface_.HeightAt(x);
    for (const auto& [from, to] : waters_) {
        if (x >= from && x <= to) ground = NAN;
    }
    for (const Deck& deck : decks_) {
        if (x < deck.from.x || x > deck.to.x) continue;
        const float y = deck.from.y + (deck.to.y - deck.from.y) * (x - deck.from.x) / (deck.to.x - deck.from.x);
        if (std::isnan(ground) || y > ground) ground = y;
    }
    return ground;
}

float RideTerrain::GroundHighestOver(float x0, float x1) const {
    // Water only takes ground away, so the surface and the decks bound it.
    float top = surface_.HighestOver(x0, x1);
    for (const Deck& deck : decks_) {
        if (x1 < deck.from.x || x0 > deck.to.x) continue;
        const float y = std::max(deck.from.y, deck.to.y);
        if (std::isnan(top) || y > top) top = y;
    }
    return top;
}

}  // namespace game
