#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game/controls/RideTimeLimits.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/ridesweep/RideSweep.h"

namespace ridesweep {
namespace {

namespace fs = std::filesystem;

const fs::path kData = NITRO_DATA_DIR;
const fs::path kGame = fs::path(NITRO_TEST_BINARY_DIR) / "nitroridge";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LevelReport : public ::testing::Test {
protected:
    static void SetUpTestSuite() { report_ = ParseReport(ReadFile(kData / "levels" / "REPORT.md")); }
    void SetUp() override { ASSERT_TRUE(report_) << "data/levels/REPORT.md is missing or no report"; }

    static inline std::optional<ReadReport> report_;
};

// The report must be ridden on the levels and bike tuning as committed: any change to them changes
// the hash, and the report has to be written again (build/ridesweep).
TEST_F(LevelReport, WasRiddenOnTheCommittedLevels) {
    EXPECT_EQ(report_->dataHash, DataHash(kData)) << "data/levels/REPORT.md is stale: run build/ridesweep";
    ASSERT_EQ(report_->rides.size(), AllJobs(levelgen::kLevelCount).size());
    for (std::size_t i = 0; i < report_->rides.size(); ++i) {
        const Job job = AllJobs(levelgen::kLevelCount)[i];
        EXPECT_EQ(report_->rides[i].level, job.level);
        EXPECT_EQ(report_->rides[i].rider, job.rider);
    }
}

TEST_F(LevelReport, MeetsTheDifficultyCurve) {
    for (const Goal& goal : CurveGoals(report_->rides)) EXPECT_TRUE(goal.met) << goal.what << ": " << goal.measured;
}

// The hash cannot see the game's code: a sample of rows, ridden again by the built game, must come
// out as written (the rides are deterministic): the first level with its lessons, one level of each
// terrain and stage.
#ifdef NITRO_SANITIZED
constexpr int kSampleLevels[] = {1, 37};
#else
constexpr int kSampleLevels[] = {1, 4, 37, 62, 99};
#endif

TEST_F(LevelReport, ASampleRidesAgainAsWritten) {
    std::vector<Job> jobs;
    for (int level : kSampleLevels) {
        for (game::RiderSkill rider : game::kRiderSkills) jobs.push_back({level, rider});
    }
    const std::vector<Ride> rides = RideAll(kGame, kData, jobs, static_cast<unsigned>(jobs.size()));
    for (const Ride& ride : rides) {
        const std::size_t row = static_cast<std::size_t>(ride.level - 1) * std::size(game::kRiderSkills) +
                                static_cast<std::size_t>(ride.rider);
        EXPECT_EQ(ride.Row(), report_->rides.at(row).Row()) << "ridden again; the report is stale";
        EXPECT_TRUE(ride.Reproduced()) << ride.Row() << ": " << ride.replayed;
    }
}

TEST(RideStars, CountFromTheTimeLeftWithBothBoundsIncluded) {
    const std::map<float, int> cases = {{60, 3}, {15, 3}, {14.99f, 2}, {10, 2}, {9.99f, 1}, {0, 1}};
    for (const auto& [left, stars] : cases) EXPECT_EQ(game::RideStars(left), stars) << left << " s left";
}

TEST(RideReport, ReadsBackTheRowsItWrites) {
    Ride won{12, game::RiderSkill::Casual, "finished", 17.5f, 400, "none", {}};
    Ride drowned{13, game::RiderSkill::Throttle, "crashed", 3, 212.4f, "river", {}};
    Ride late{14, game::RiderSkill::Expert, "timed-out", -0.02f, 800, "time", {}};
    const std::string text = Report({won, drowned, late}, "0123456789abcdef");
    const std::optional<ReadReport> read = ParseReport(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dataHash, "0123456789abcdef");
    ASSERT_EQ(read->rides.size(), 3u);
    EXPECT_EQ(read->rides[0].Row(), "| 12 | casual | finished | 17.50 | 3 | - |");
    EXPECT_EQ(read->rides[1].Row(), "| 13 | throttle | crashed | - | - | river at 212 m |");
    EXPECT_EQ(read->rides[2].Row(), "| 14 | expert | timed-out | - | - | out of time at 800 m |");
    EXPECT_FALSE(ParseReport("# some notes"));
}

}  // namespace
}  // namespace ridesweep
