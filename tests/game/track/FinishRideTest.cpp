#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A flat level with the finish line 40 m from the start and ground well past it.
constexpr const char* kTinyLevel = R"({
  "format": 1, "name": "Finish Line", "terrain": "ordinary", "spawn": [5, 3],
  "ground": [{"points": [[0, 0], [300, 0]]}],
  "objects": [
    {"kind": "revive_point", "position": [20, 0]},
    {"kind": "finish", "position": [45, 0]}
  ]
})";
constexpr float kFinishX = 45;

// The game's data folder with the one tiny level in place of the catalogue.
void FillTinyDataFolder(const fs::path& dir) {
    fs::create_directories(dir / "levels");
    fs::copy(fs::path(NITRO_DATA_DIR) / "Configs", dir / "Configs", fs::copy_options::recursive);
    fs::copy_file(fs::path(NITRO_DATA_DIR) / "bikes.json", dir / "bikes.json");
    std::ofstream(dir / "levels" / "level_001.json") << kTinyLevel;
}

// The real ride scene, bike and rider on the throttle over a built finish trigger: the ride ends
// there as a win, and stops at the line rather than running out its time.
TEST(FinishRideTest, AHeadlessRideEndsAtTheFinishLine) {
    support::ScratchFolder data;
    FillTinyDataFolder(data.path());
    const std::string out =
        support::RunGame("--headless --data " + data.path().string() + " --level 1 --seconds 30").out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(result=(\S+) time=(\d+\.\d\d) x=(-?\d+\.\d\d))"))) << out;
    EXPECT_EQ(m[1], "finished") << out;
    EXPECT_LT(std::stof(m[2]), 30) << out;
    const float x = std::stof(m[3]);
    EXPECT_GT(x, kFinishX - 3) << "the frame touched the line: " << out;
    EXPECT_LT(x, kFinishX + 3) << "and the ride stopped there: " << out;
}

}  // namespace
