/*
 * Compares SurfaceIndex with the plain search SurfaceHeightAt, on small hand-made grounds and on
 * the game's level files. One helper demands the same height at each sampled x, the other demands
 * that HighestOver is not below the heights inside a stretch. Both build the index from the
 * finished LevelData, so the ground has to be filled in before they are called.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/level/LevelTemplates.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"
#include "game/state/SurfaceIndex.h"
#include "tests/support/Stretches.h"

namespace game {
namespace {

// The index must answer exactly as the plain search does: the riders' plans, and so every race,
// depend on the last bit.
void ExpectSameEverywhere(const LevelData& level, const std::string& what) {
    const SurfaceIndex index(level);
    // Values that no ordinary comparison places on a segment come first, since a lookup that turns
    // x into a position in a table could go astray on them.
    std::vector<float> xs{NAN, -INFINITY, INFINITY};
    for (const GroundChain& chain : level.ground) {
        for (engine::Vec2 p : chain.points) {
            // The answer changes from one segment to the next at a point, so each point is tried
            // together with the nearest float on either side of it.
            xs.insert(xs.end(), {p.x, std::nextafter(p.x, -INFINITY), std::nextafter(p.x, INFINITY)});
        }
    }
    const float length = LevelLength(level);
    const float from = level.ground.empty() || level.ground[0].points.empty() ? 0 : level.ground[0].points[0].x;
    // The even sweep reaches 3 past both ends, and its odd step keeps the samples from falling
    // regularly on points with round coordinates.
    for (float x = from - 3; x <= from + length + 3; x += 0.0731f) xs.push_back(x);
    for (float x : xs) {
        const float want = SurfaceHeightAt(level, x), got = index.HeightAt(x);
        // NaN stands for no ground and never equals itself, so it is tested apart. Other heights
        // are compared by their bits, which even tells 0 from -0.
        if (std::isnan(want)) {
            ASSERT_TRUE(std::isnan(got)) << what << " at x=" << x;
        } else {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
                << what << " at x=" << x << ": " << got << " instead of " << want;
        }
    }
}

// The riders' forecasts skip the ground under a flight above HighestOver: a bound under the
// ground anywhere in its stretch would change a race. Stretches of several lengths from many
// starts, against every height read densely inside them.
void ExpectBoundEverywhere(const LevelData& level, const std::string& what) {
    const SurfaceIndex index(level);
    const float length = LevelLength(level);
    const float from = level.ground.empty() || level.ground[0].points.empty() ? 0 : level.ground[0].points[0].x;
    support::ForEachStretch(from - 5, from + length + 5, 1.37f, [&](float x0, float x1, auto&& read) {
        const float top = index.HighestOver(x0, x1);
        read([&](float x) {
            const float h = index.HeightAt(x);
            // A gap in the ground needs no bound, so a stretch without any ground may have NaN as
            // its top.
            if (std::isnan(h)) return;
            ASSERT_FALSE(std::isnan(top)) << what << ": no bound over " << x0 << ".." << x1 << ", ground at " << x;
            // The slack grows with the height: at a height of 5 the bound may be 0.0006 too low.
            ASSERT_LE(h, top + 1e-4f * (1 + std::fabs(h))) << what << " over " << x0 << ".." << x1 << " at " << x;
        });
    });
}

// The defaults give an open, active chain, the kind that counts as ground.
GroundChain Chain(std::vector<engine::Vec2> points, bool loop = false, bool active = true) {
    GroundChain chain;
    chain.points = std::move(points);
    chain.loop = loop;
    chain.active = active;
    return chain;
}

TEST(SurfaceIndex, AnswersAsThePlainSearchOnOddGround) {
    // In the overlapping case both chains cover x = 10 with heights 0 and 0.5, so 0.5 counts; at x
    // = 15 they are 0 and -1, so 0 counts. Between 20 and 30 no chain lies at all.
    const struct {
        const char* what;
        std::vector<GroundChain> ground;
    } cases[] = {
        {"no ground", {}},
        {"one segment", {Chain({{0, 1}, {10, 3}})}},
        {"a wall: two points at one x", {Chain({{0, 0}, {5, 0}, {5, 4}, {5, 4}, {9, 4}})}},
        {"points crowded at one end", {Chain({{0, 0}, {0.001f, 1}, {0.002f, 0}, {0.003f, 2}, {100, 5}})}},
        {"overlapping chains, the higher counts",
         {Chain({{0, 0}, {20, 0}}), Chain({{5, 2}, {15, -1}}), Chain({{30, 1}, {40, 1}})}},
        {"loops, switched-off and one-point chains do not count",
         {Chain({{0, 0}, {20, 0}}), Chain({{2, 5}, {8, 5}, {5, 9}}, true), Chain({{0, 7}, {20, 7}}, false, false),
          Chain({{3, 9}})}},
        {"points out of order", {Chain({{0, 0}, {8, 2}, {4, 6}, {12, 1}})}},
        {"far from the origin", {Chain({{90000, 3}, {90000.5f, 4}, {90003, 1}, {91000, 2}})}},
    };
    for (const auto& c : cases) {
        LevelData level;
        level.ground = c.ground;
        ExpectSameEverywhere(level, c.what);
        ExpectBoundEverywhere(level, c.what);
    }
}

TEST(SurfaceIndex, AnswersAsThePlainSearchOnEveryLevel) {
    const LevelFolder folder = ReadLevelFolder(std::filesystem::path(NITRO_DATA_DIR) / "levels");
    // Without this an empty folder would pass, as the loop would have nothing to compare.
    ASSERT_FALSE(folder.levels.empty());
    LevelObjectKinds kinds;
    RegisterGameObjectKinds(kinds);
    for (const auto& [number, file] : folder.levels) {
        const LevelData level = LoadLevelFile(file, kinds);
        ExpectSameEverywhere(level, file.filename().string());
        ExpectBoundEverywhere(level, file.filename().string());
    }
}

}  // namespace
}  // namespace game
