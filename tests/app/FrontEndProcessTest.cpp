#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "engine/render/Image.h"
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

// With --shop a headless campaign spends what it earns on the cheapest bikes between levels: the
// balance it reports is what the rides paid less the bikes' prices, and it rides the last one.
TEST(FrontEndProcessTest, ACampaignWithTheShopBuysBikesBetweenLevels) {
    support::ScratchFolder profile;
    const support::GameRun run =
        support::RunGame("--headless --autopilot --campaign 1-5 --shop --profile " + profile.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    int earned = 0;
    const std::regex rideLine(R"(ride: level=\d+ result=finished .* coins=(\d+))");
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, rideLine)) earned += std::stoi(m[1]);
    }
    std::smatch m;
    const std::string last = LastLine(run.out);
    ASSERT_TRUE(std::regex_search(last, m, std::regex(R"( coins=(\d+) .* bikes=(\d+) chosen=(\d+)$)"))) << last;
    const int coins = std::stoi(m[1]), bikes = std::stoi(m[2]), chosen = std::stoi(m[3]);
    EXPECT_GE(bikes, 2) << "five levels pay for the cheapest bike";
    int spent = 0;
    for (int bike = 2; bike <= bikes; ++bike) spent += game::BikeCatalogue::Price(bike);
    EXPECT_EQ(coins, earned - spent) << run.out;
    EXPECT_EQ(chosen, bikes) << "the bike bought last is in use";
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
