#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/Image.h"
#include "game/art/Palette.h"
#include "tests/support/GameProcess.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

float Distance(engine::Color a, engine::Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Distance from a colour to the gradient between two others.
float DistanceToGradient(engine::Color c, engine::Color from, engine::Color to) {
    float best = 10;
    for (int i = 0; i <= 20; ++i)
        best = std::min(best, Distance(c, engine::Color::Lerp(from, to, static_cast<float>(i) / 20)));
    return best;
}

// A ride of an early level as the player sees it: many colours, a sky of one of the game's sky materials
// across the top, and the level's earth across the bottom.
void ExpectRidePicture(const engine::Image& image) {
    ASSERT_FALSE(image.empty());
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 4) {
        for (int x = 0; x < image.width; x += 4) {
            const std::uint8_t* p = image.Pixel(x, y);
            colours.insert(static_cast<std::uint32_t>(p[0] >> 3) << 10 | static_cast<std::uint32_t>(p[1] >> 3) << 5 |
                           (p[2] >> 3));
        }
    }
    EXPECT_GE(colours.size(), 12u) << "too few colours for a drawn level";

    engine::Engine engine;
    support::InstallGameContent();
    std::vector<engine::Color> skyTops;
    for (int i = 1; i <= 4; ++i) {
        const engine::SkyMaterial* sky = engine::Resources::FindSky("SkyBox/SkyBox" + std::to_string(i));
        ASSERT_NE(sky, nullptr);
        skyTops.push_back({sky->top[0], sky->top[1], sky->top[2]});
    }
    const game::TerrainPalette& earth = game::TerrainPaletteFor(game::TerrainType::Ordinary);
    int sky = 0, ground = 0, samples = 0;
    for (int x = image.width / 4; x < image.width * 3 / 4; x += 8, ++samples) {
        engine::Color top = image.ColorAt(x, 0);
        for (engine::Color c : skyTops) sky += Distance(top, c) < 0.04f;
        ground += DistanceToGradient(image.ColorAt(x, image.height - 1), earth.bodyTop, earth.bodyBottom) < 0.12f;
    }
    EXPECT_GE(sky, samples * 7 / 10) << "the top row is not the sky";
    EXPECT_GE(ground, samples * 7 / 10) << "the bottom row is not the level's earth";
}

TEST(ScreenshotTest, HeadlessRideDrawsSkyOverTheLevel) {
    const fs::path shot = support::ArtefactPath("headless-level1.png");
    support::ScratchFolder scratch;
    const fs::path err = scratch / "stderr.txt";
    ASSERT_EQ(support::RunGame("--headless --level 1 --seconds 1 --screenshot " + shot.string(), {}, err).exitCode, 0)
        << ReadFile(err);
    std::optional<engine::Image> image = engine::LoadPng(shot);
    ASSERT_TRUE(image) << "no PNG at " << shot;
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    ExpectRidePicture(*image);
}

// Runs the game in a window on a virtual display with its own fresh profile (never the player's
// saved game) and the given options; returns the last frame it wrote.
std::optional<engine::Image> RunInWindow(const std::string& name, const std::string& options, std::string& errors) {
    support::VirtualDisplay display;
    EXPECT_TRUE(display.ready()) << "Xvfb did not start on " << display.name();
    if (!display.ready()) return std::nullopt;
    support::ScratchFolder profile(name);
    const fs::path shot = support::ArtefactPath(name + ".png");
    const fs::path err = profile / "stderr.txt";
    std::string args = options + " --screenshot " + shot.string() + " --profile " + profile.path().string();
    // The system's D-Bus and GL libraries keep allocations past exit, which a sanitised build would
    // report as leaks; our own code's leaks are checked by the in-process and headless tests.
    std::string environment = "env -u WAYLAND_DISPLAY DISPLAY=" + display.name() +
                              " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"";
    const bool ran = support::RunGame(args, environment, err).exitCode == 0;
    errors = ReadFile(err);
    EXPECT_TRUE(ran) << errors;
    std::optional<engine::Image> image = engine::LoadPng(shot);
    EXPECT_TRUE(image) << "no PNG at " << shot;
    return image;
}

TEST(WindowSmokeTest, RidesInAWindowAndWritesItsLastFrame) {
    if (!support::VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    std::string errors;
    // Level 2: a fresh profile opens level 1 with the throttle lesson's mask over the ride.
    std::optional<engine::Image> image = RunInWindow("level2", "--level 2 --seconds 3", errors);
    ASSERT_TRUE(image);
    // Without a window the game falls back to a headless ride, which would also write a picture.
    EXPECT_NE(errors.find("window: drawing on the "), std::string::npos) << errors;
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    ExpectRidePicture(*image);
}

// The services layer's own views in the real window: the privacy terms on a fresh profile, the
// development banner along the bottom and a toast across the middle.
TEST(WindowSmokeTest, ShowsTheServicesViewsInTheWindow) {
    if (!support::VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    std::string errors;
    std::optional<engine::Image> image = RunInWindow("services", "--level 1 --seconds 1.5 --services-preview", errors);
    ASSERT_TRUE(image);

    const engine::Color adYellow = engine::Color::Bytes(255, 214, 90);
    const engine::Color termsPaper = engine::Color::Bytes(250, 248, 240);
    int banner = 0, toast = 0, terms = 0;
    for (int y = 0; y < image->height; y += 2) {
        for (int x = 0; x < image->width; x += 2) {
            const engine::Color c = image->ColorAt(x, y);
            banner += y > image->height * 5 / 6 && Distance(c, adYellow) < 0.03f;
            toast += std::abs(y - image->height / 2) < 30 && Distance(c, engine::Color::Black()) < 0.03f;
            terms += Distance(c, termsPaper) < 0.03f;
        }
    }
    EXPECT_GT(banner, 2000) << "no banner along the bottom";
    EXPECT_GT(toast, 2000) << "no toast bar across the middle";
    EXPECT_GT(terms, 1000) << "no privacy terms";
}

}  // namespace
