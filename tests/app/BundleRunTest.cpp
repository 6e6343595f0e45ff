#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/GameProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using support::RunGame;

const fs::path kBundles = fs::path(NITRO_TEST_BINARY_DIR) / "bundles";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bundles the build packs carry the whole game: started on them alone (no data folder), it rides
// a level exactly as it does from the folder.
TEST(BundleRunTest, TheGameRidesTheSameLevelsOnBundlesAlone) {
    support::ScratchFolder scratch;
    const std::string ride = "--headless --autopilot --level 12";
    const support::GameRun fromFolder = RunGame(ride);
    const support::GameRun fromBundles =
        RunGame(ride + " --data " + (scratch / "none").string() + " --bundles " + kBundles.string());
    EXPECT_EQ(fromBundles.exitCode, 0);
    EXPECT_EQ(fromBundles.out, fromFolder.out);
}

// A damaged bundle is named with the reason, and the game rides on its own data.
TEST(BundleRunTest, ARefusedBundleLeavesTheGameOnItsOwnData) {
    support::ScratchFolder scratch;
    const fs::path bundles = scratch / "bundles";
    fs::copy(kBundles, bundles);
    const std::string road = ReadText(bundles / "levelroad");
    std::ofstream(bundles / "levelroad", std::ios::binary | std::ios::trunc) << road.substr(0, road.size() / 3);
    const fs::path err = scratch / "stderr.txt";
    const support::GameRun run = RunGame("--headless --seconds 1 --bundles " + bundles.string(), {}, err);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("ride: level=1 ", 0), 0u) << run.out;
    const std::string said = ReadText(err);
    EXPECT_NE(said.find("bundles: " + (bundles / "levelroad").string() + ": its SHA-256 is"), std::string::npos)
        << said;
    EXPECT_NE(said.find("the game runs on its built-in content"), std::string::npos);
}

}  // namespace
