/*
 * Checks that CeilingLowestOver never gives a bound above a ceiling that CeilingAt finds within
 * the same stretch. ExpectBoundEverywhere makes the sweep; one test feeds it small hand-made
 * chains and the other the level files of the data folder. NaN stands for open sky in both
 * answers, so a roof must come with a real bound, while the sweep accepts a bound where no roof is
 * read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/controls/RideTerrain.h"
#include "game/level/LevelTemplates.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"
#include "tests/support/Stretches.h"

namespace game {
namespace {

// The riders' forecasts skip the ceiling over a flight below CeilingLowestOver: a bound over a
// roof anywhere in its stretch, or an open sky where a roof is, would change a race. Stretches of
// several lengths from many starts, against every ceiling read densely inside them.
void ExpectBoundEverywhere(const std::shared_ptr<const LevelData>& level, const std::string& what) {
    const RideTerrain terrain(level);
    const float length = LevelLength(*level);
    // The sweep starts from the first ground point, or from 0 when there is no ground or its first
    // chain is empty and has no point to read.
    const float from = level->ground.empty() || level->ground[0].points.empty() ? 0 : level->ground[0].points[0].x;
    support::ForEachStretch(from - 5, from + length + 5, 0.37f, [&](float x0, float x1, auto&& read) {
        const float lowest = terrain.CeilingLowestOver(x0, x1);
        read([&](float x) {
            const float roof = terrain.CeilingAt(x);
            if (std::isnan(roof)) return;
            // ASSERT returns from this lambda only, so a failure ends one reading and the sweep
            // goes on.
            ASSERT_FALSE(std::isnan(lowest)) << what << ": no bound over " << x0 << ".." << x1 << ", roof at " << x;
            ASSERT_GE(roof, lowest) << what << " over " << x0 << ".." << x1 << " at " << x;
        });
    });
}

GroundChain Chain(std::vector<engine::Vec2> points, bool loop = false, std::string group = "") {
    GroundChain chain;
    chain.points = std::move(points);
    chain.loop = loop;
    chain.group = std::move(group);
    return chain;
}

TEST(RideTerrain, BoundsTheCeilingOnOddRoofs) {
    const GroundChain floor = Chain({{0, 0}, {100, 0}});
    // The sloping roof shows why one end of a stretch isn't enough: its underside climbs from 2 at
    // x 10 to 6 at x 30, so over 20 to 30 the bound may be at most 4, the height at the start.
    const struct {
        const char* what;
        std::vector<GroundChain> ground;
    } cases[] = {
        {"open sky", {floor}},
        {"a roof narrower than a reading step", {floor, Chain({{40, 3}, {40.1f, 3}, {40.1f, 4}, {40, 4}}, true)}},
        {"a sloping tunnel roof", {floor, Chain({{10, 2}, {30, 6}, {30, 9}, {10, 9}}, true)}},
        {"two roofs, the lower one far on",
         {floor, Chain({{5, 8}, {15, 8}, {15, 9}, {5, 9}}, true),
          Chain({{70, 2.5f}, {80, 2.5f}, {80, 3}, {70, 3}}, true)}},
        {"a loop is no roof", {floor, Chain({{50, 0}, {60, 5}, {50, 10}, {40, 5}}, true, "loop")}},
        {"a roof where the ground stops",
         {Chain({{0, 0}, {20, 0}}), Chain({{18, 3}, {30, 3}, {30, 4}, {18, 4}}, true)}},
    };
    for (const auto& c : cases) {
        auto level = std::make_shared<LevelData>();
        level->ground = c.ground;
        ExpectBoundEverywhere(level, c.what);
    }
    // Backwards or unknown stretches still bound every roof.
    auto level = std::make_shared<LevelData>();
    level->ground = {floor, Chain({{40, 3}, {50, 3}, {50, 4}, {40, 4}}, true)};
    const RideTerrain terrain(level);
    for (const auto& [x0, x1] : {std::pair{60.0f, 45.0f}, {NAN, 45.0f}, {-INFINITY, INFINITY}}) {
        // The roof at x 45 belongs to each of these stretches. A comparison with NaN is false, so
        // this also fails if no bound is given.
        EXPECT_LE(terrain.CeilingLowestOver(x0, x1), terrain.CeilingAt(45)) << x0 << ".." << x1;
    }
    // The roof begins at x 40, outside this stretch. Without this check, a function that gave a
    // very low bound everywhere would pass.
    EXPECT_TRUE(std::isnan(terrain.CeilingLowestOver(0, 30))) << "open sky before the roof";
}

TEST(RideTerrain, BoundsTheCeilingOnEveryLevel) {
    const LevelFolder folder = ReadLevelFolder(std::filesystem::path(NITRO_DATA_DIR) / "levels");
    // With no levels read, the loop below would check nothing and the test would pass.
    ASSERT_FALSE(folder.levels.empty());
    LevelObjectKinds kinds;
    RegisterGameObjectKinds(kinds);
    for (const auto& [number, file] : folder.levels) {
        // The file name goes into the failure messages, which otherwise would not tell the levels
        // apart.
        ExpectBoundEverywhere(std::make_shared<const LevelData>(LoadLevelFile(file, kinds)), file.filename().string());
    }
}

}  // namespace
}  // namespace game
