#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/LevelTemplates.h"
#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"
#include "tools/levelgen/LevelGenerator.h"

namespace game {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountOf(const LevelData& level, std::string_view kind) {
    int n = 0;
    for (const PlacedObject& o : level.objects) n += o.kind == kind;
    return n;
}

// The shipped levels, loaded with the game's own object kinds: what the generator makes, and fit
// to ride. (That the autopilot finishes each in time is the sweep's business.)
class CommittedLevels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Once per run of the suite: a repeated run loads them afresh.
        files_.clear();
        levels_.clear();
        loadError_.clear();
        LevelObjectKinds kinds;
        RegisterGameObjectKinds(kinds);
        try {
            files_ = ListLevelFiles(fs::path(NITRO_DATA_DIR) / "levels");
            for (const fs::path& file : files_) levels_.push_back(LoadLevelFile(file, kinds));
        } catch (const LevelFileError& e) {
            loadError_ = e.what();
        }
    }
    void SetUp() override {
        ASSERT_EQ(loadError_, "");
        ASSERT_EQ(levels_.size(), static_cast<std::size_t>(levelgen::kLevelCount));
    }

    static inline std::vector<fs::path> files_;
    static inline std::vector<LevelData> levels_;
    static inline std::string loadError_;
};

TEST_F(CommittedLevels, AreWhatTheGeneratorWrites) {
    for (int n = 1; n <= levelgen::kLevelCount; ++n) {
        const fs::path& file = files_[n - 1];
        EXPECT_EQ(file.filename().string(), levelgen::LevelFileName(n));
        EXPECT_TRUE(ReadFile(file) == levelgen::GenerateLevelJson(n)) << file << " is stale: run levelgen data/levels";
    }
}

TEST_F(CommittedLevels, GeneratorRepeatsItself) {
    // Backwards, so state left over from one level would show in another.
    std::map<int, std::string> first;
    for (int n = levelgen::kLevelCount; n >= 1; --n) first[n] = levelgen::GenerateLevelJson(n);
    for (int n = 1; n <= levelgen::kLevelCount; ++n) EXPECT_TRUE(first[n] == levelgen::GenerateLevelJson(n)) << n;
}

// Walls (the sides of pits and the edges of cliffs) and rocks are the only places where the ground
// kinks.
constexpr float kWallRun = 0.31f;   // m of x a wall takes, at most
constexpr float kRockFace = 1.31f;  // m of x a rock's face takes, at most
constexpr float kRockSlope = 50;    // deg, the steepest rock face

float FinishX(const LevelData& level) {
    for (const PlacedObject& o : level.objects) {
        if (o.kind == "finish") return o.position.x;
    }
    return NAN;
}

TEST_F(CommittedLevels, HaveSmoothClimbableGroundBetweenWallsAndRocks) {
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        const LevelData& level = levels_[i];
        SCOPED_TRACE(level.path);
        const std::vector<engine::Vec2>& pts = level.ground.front().points;
        EXPECT_NEAR(level.spawn.y - SurfaceHeightAt(level, level.spawn.x), 3, 0.01);

        const float maxSlope = i < 10 ? 31 : 40.5f;
        float previousAngle = 0;
        bool afterKink = false;
        for (std::size_t k = 1; k < pts.size(); ++k) {
            const engine::Vec2 d = pts[k] - pts[k - 1];
            const float angle = std::atan2(d.y, d.x) * engine::kRadToDeg;
            if (d.x <= kWallRun) {
                afterKink = true;
                continue;
            }
            if (d.x <= kRockFace && std::fabs(angle) > 3) {
                ASSERT_LE(std::fabs(angle), kRockSlope) << "a rock at x " << pts[k].x;
                afterKink = true;
                continue;
            }
            ASSERT_LE(d.x, 2.015f) << "at x " << pts[k].x;
            ASSERT_LE(std::fabs(angle), maxSlope) << "at x " << pts[k].x;
            if (!afterKink) {
                ASSERT_LE(std::fabs(angle - previousAngle), 12) << "at x " << pts[k].x;
            }
            previousAngle = angle;
            afterKink = false;
        }

        // Level 30 m at the start, and from 30 m before the finish to the wall where the world ends,
        // at least 60 m past the finish and too high to ride up.
        const float start = pts.front().x, finish = FinishX(level);
        ASSERT_FALSE(std::isnan(finish));
        std::size_t wall = pts.size() - 1;
        while (wall > 0 && !(pts[wall].x - pts[wall - 1].x <= kWallRun && pts[wall].y - pts[wall - 1].y > 10)) --wall;
        ASSERT_GT(wall, 0u) << "no wall at the end";
        EXPECT_GE(pts[wall].x - finish, 60);
        for (std::size_t k = 0; k < wall; ++k) {
            const engine::Vec2 p = pts[k];
            if (p.x <= start + 30) {
                ASSERT_EQ(p.y, pts.front().y) << "at x " << p.x;
            }
            if (p.x >= finish - 30) {
                ASSERT_EQ(p.y, pts[wall - 1].y) << "at x " << p.x;
            }
        }
    }
}

TEST_F(CommittedLevels, PlaceTheTrackObjectsOnTheGround) {
    // Kinds that stand on the ridden surface at their position.
    const std::vector<std::string_view> grounded = {"decoration",     "finish",      "revive_point", "check_point",
                                                    "chase_end",      "boost_pad",   "bridge",       "passed_point",
                                                    "special_revive", "change_point"};
    for (const LevelData& level : levels_) {
        SCOPED_TRACE(level.path);
        ASSERT_EQ(CountOf(level, "finish"), 1);
        float lastStop = level.spawn.x;  // the start, then each revive point
        for (const PlacedObject& o : level.objects) {
            if (std::find(grounded.begin(), grounded.end(), o.kind) != grounded.end()) {
                EXPECT_NEAR(o.position.y, SurfaceHeightAt(level, o.position.x), 0.011) << o.place << " " << o.kind;
            }
            if (o.kind == "finish") {
                EXPECT_EQ(o.name, "FInish");
            }
        }
        // Revive points along the way: no stretch without one much longer than a piece.
        std::vector<float> stops{level.spawn.x};
        for (const PlacedObject& o : level.objects) {
            if (o.kind == "revive_point") stops.push_back(o.position.x);
        }
        std::sort(stops.begin(), stops.end());
        for (float x : stops) {
            EXPECT_LT(x - lastStop, 200) << "no revive point between x " << lastStop << " and " << x;
            lastStop = x;
        }
        // A river is fenced by a special revive stretch; every one is closed again.
        EXPECT_EQ(CountOf(level, "special_revive"), CountOf(level, "passed_point"));
    }
}

// Closed outlines outside a switchable group are roofs over the ground.
int RoofsOf(const LevelData& level) {
    int n = 0;
    for (const GroundChain& chain : level.ground) n += chain.loop && chain.group.empty();
    return n;
}

TEST_F(CommittedLevels, GetHarderAlongTheCurveInAllThreeTerrains) {
    std::map<TerrainType, int> terrains;
    // Stunts (loops, pits, rivers, bridges, roofs) and length per block of ten levels.
    std::vector<int> stunts(10, 0);
    std::vector<float> lengths(10, 0);
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        const LevelData& level = levels_[i];
        SCOPED_TRACE(level.path);
        ++terrains[level.terrain];
        stunts[i / 10] +=
            CountOf(level, "change_point") + CountOf(level, "water") + CountOf(level, "bridge") + RoofsOf(level);
        lengths[i / 10] += FinishX(level);
        if (i < 13) {
            EXPECT_EQ(CountOf(level, "change_point"), 0) << "no loops that early";
        }
        // The first levels teach; from level 11 on every level asks for speed kept down under a
        // roof, which holding the throttle alone never does.
        EXPECT_EQ(RoofsOf(level) > 0, i >= 5);
        if (i >= 10) {
            EXPECT_GE(RoofsOf(level), 2);
        }
    }
    EXPECT_GE(terrains[TerrainType::Ordinary], 20);
    EXPECT_GE(terrains[TerrainType::Sand], 20);
    EXPECT_GE(terrains[TerrainType::Snow], 20);
    EXPECT_LT(stunts.front() * 2, stunts.back()) << "the last block should hold far more stunts than the first";
    EXPECT_GT(lengths.back(), 3 * lengths.front()) << "and be far longer";
    // Not ten metres more each level: long and short ones take turns within a block.
    int shorter = 0;
    for (std::size_t i = 1; i < levels_.size(); ++i) shorter += FinishX(levels_[i]) < FinishX(levels_[i - 1]);
    EXPECT_GE(shorter, 30);
}

}  // namespace
}  // namespace game
