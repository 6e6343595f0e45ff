#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "engine/render/Image.h"
#include "engine/storage/KeyValueStore.h"
#include "game/frontend/BikeCatalogue.h"
#include "tests/support/GameProcess.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    return last;
}

// With --shop a headless campaign spends what it earns on bikes between levels: the balance it
// reports is what the rides paid less what the bikes it bought cost, and the bikes it reports are
// the saved ones, the one in use among them.
TEST(FrontEndProcessTest, ACampaignWithTheShopBuysBikesBetweenLevels) {
    support::ScratchFolder profile;
    const fs::path err = profile / "stderr.txt";
    const support::GameRun run =
        support::RunGame("--headless --autopilot --campaign 1-5 --shop --profile " + profile.path().string(), {}, err);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    int earned = 0, spent = 0, bought = 0;
    std::smatch m;
    std::istringstream out(run.out);
    for (std::string line; std::getline(out, line);) {
        if (std::regex_search(line, m, std::regex(R"(^ride: .* coins=(\d+))"))) earned += std::stoi(m[1]);
    }
    std::ifstream log(err);
    for (std::string line; std::getline(log, line);) {
        if (!std::regex_search(line, m, std::regex(R"(campaign: bought bike (\d+) for (\d+) coins)"))) continue;
        ++bought;
        spent += std::stoi(m[2]);
        EXPECT_EQ(std::stoi(m[2]), game::BikeCatalogue::Price(std::stoi(m[1])));
    }
    EXPECT_GE(bought, 1) << "five levels pay for the cheapest bike";
    const std::string last = LastLine(run.out);
    ASSERT_TRUE(std::regex_search(last, m, std::regex(R"( coins=(\d+) .* bikes=(\d+) chosen=(\d+)$)"))) << last;
    EXPECT_EQ(std::stoi(m[1]), earned - spent) << run.out;
    auto store = engine::KeyValueStore::Open(profile / "progress.db");
    int owned = 1;
    for (int bike = 2; bike <= 18; ++bike) owned += store->GetInt("UnlockBike" + std::to_string(bike)) == 1;
    EXPECT_EQ(std::stoi(m[2]), owned);
    const int chosen = std::stoi(m[3]);
    EXPECT_TRUE(chosen == 1 || store->GetInt("UnlockBike" + std::to_string(chosen)) == 1) << "bike " << chosen;
}

// --screen pictures a front-end screen headless, in either language; a screen that does not exist
// is refused by name.
TEST(FrontEndProcessTest, EveryScreenCanBePicturedHeadless) {
    for (const char* lang : {"en", "zh"}) {
        for (const char* screen : {"main", "levels", "shop", "wheel", "settings"}) {
            const fs::path shot = support::ArtefactPath(std::string(screen) + "-" + lang + ".png");
            const support::GameRun run = support::RunGame(std::string("--headless --lang ") + lang + " --screen " +
                                                          screen + " --screenshot " + shot.string());
            EXPECT_EQ(run.exitCode, 0) << screen << ": " << run.out;
            std::optional<engine::Image> image = engine::LoadPng(shot);
            ASSERT_TRUE(image) << shot;
        }
    }
    EXPECT_EQ(support::RunGame("--headless --screen garage").exitCode, 2);
    EXPECT_EQ(support::RunGame("--headless --screen shop --level 3").exitCode, 2);
}

}  // namespace
