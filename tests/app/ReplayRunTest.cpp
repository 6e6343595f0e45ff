/*
 * Records rides with the game program and feeds the files back to it through --replay and
 * --verify, comparing output and exit codes. Altered copies are made in two ways: through the
 * game's own reader and writer, which gives well-formed files with one field changed, and by
 * writing raw bytes, which gives files that should not load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/replay/Replay.h"
#include "tests/support/GameProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

using support::GameRun;
using support::RunGame;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A ride recorded headless is ridden again to the same summary line, and --verify proves it; a
// replay whose claim was changed, or that another version made, is not taken for proof.
TEST(ReplayRunTest, ARecordedRideRidesAgainAndItsClaimIsJudged) {
    support::ScratchFolder scratch;
    const std::filesystem::path file = scratch / "ride.nrr";
    const GameRun ride = RunGame("--headless --rider casual --level 7 --record " + file.string());
    ASSERT_EQ(ride.exitCode, 0);
    // The whole output is compared, so time, position and result must all come out the same to the
    // printed digits.
    EXPECT_EQ(RunGame("--headless --replay " + file.string()).out, ride.out);
    // The replay sets its own level and seed, whatever the command line says.
    EXPECT_EQ(RunGame("--headless --level 3 --seed 99 --replay " + file.string()).out, ride.out);
    const GameRun verified = RunGame("--verify " + file.string());
    EXPECT_EQ(verified.exitCode, 0) << verified.out;
    EXPECT_NE(verified.out.find(": holds:"), std::string::npos) << verified.out;

    // Only the recorded time is moved by one; the rest is written back as read, so riding it again
    // contradicts the claim.
    game::Replay claim = game::ReadReplayFile(file);
    claim.recorded.time -= 1;
    game::WriteReplayFile(scratch / "claim.nrr", claim);
    // Read afresh from the untouched file, so the version is the only difference and the changed
    // time does not carry over.
    game::Replay other = game::ReadReplayFile(file);
    other.gameVersion = "0.0-elsewhere";
    game::WriteReplayFile(scratch / "other.nrr", other);
    // A replay from another version ends with 3, not 1, so a caller can tell a claim that was not
    // judged from one found false.
    const struct {
        const char* file;
        int exitCode;
        const char* says;
    } cases[] = {
        {"claim.nrr", 1, ": does not hold: recorded"},
        {"other.nrr", 3, "recorded by Nitroridge 0.0-elsewhere"},
    };
    for (const auto& c : cases) {
        const GameRun run = RunGame("--verify " + (scratch / c.file).string());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.file;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    }
}

TEST(ReplayRunTest, ADamagedReplayIsRefusedWithTheFileAndWhy) {
    support::ScratchFolder scratch;
    const std::filesystem::path file = scratch / "ride.nrr";
    ASSERT_EQ(RunGame("--headless --seconds 2 --record " + file.string()).exitCode, 0);
    std::string bytes = ReadText(file);
    // Half of a real recording starts like a valid file and then breaks off, unlike the plain text
    // below, which is no replay from its first byte.
    std::ofstream(scratch / "cut.nrr", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(scratch / "text.nrr") << "hello";
    for (const char* name : {"cut.nrr", "text.nrr", "missing.nrr"}) {
        // Both ways of reading a replay must refuse it alike. The trailing space separates the
        // option from the path added to it.
        for (const char* option : {"--verify ", "--headless --replay "}) {
            const std::filesystem::path err = scratch / "stderr.txt";
            const GameRun run = RunGame(option + (scratch / name).string(), {}, err);
            EXPECT_EQ(run.exitCode, 1) << option << name;
            EXPECT_EQ(run.out, "") << option << name;
            // The message has to name the file in full, followed by a colon; the wording of the
            // reason itself is left open.
            EXPECT_NE(ReadText(err).find("nitroridge: " + (scratch / name).string() + ": "), std::string::npos)
                << ReadText(err);
        }
    }
}

}  // namespace
