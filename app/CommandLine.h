#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderPath.h"
#include "game/controls/RiderSkill.h"

namespace app {

struct Options {
    bool headless = false;
    int level = 1;
    float seconds = 10;
    bool idle = false;          // headless: nobody rides (the demo ride has the autopilot)
    bool autopilot = false;     // the autopilot rides; headless, until the ride ends
    bool secondsGiven = false;  // a window ride runs until closed unless --seconds is given
    // Which reference rider the autopilot is (--rider).
    game::RiderSkill rider = game::RiderSkill::Expert;
    float frameTime = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    // A window ride draws a new seed every start unless --seed is given.
    bool seedGiven = false;
    std::optional<std::filesystem::path> profile;  // folder of the saved progress
    std::optional<std::string> lang;               // "en" or "zh"
    std::filesystem::path data;
    std::optional<std::filesystem::path> screenshot;  // PNG of the last frame
    bool testMode = false;
    bool servicesPreview = false;  // developers: the services' views over the ride
    bool mute = false;             // no sound device even in a window
    // Who paints the window's frames.
    engine::RenderPath render = engine::RenderPath::Auto;
    int supersample = 0;  // 1 or 2; 0: the render path's own
    // Frames as fast as they come at the fixed frame time, every one drawn (headless: offscreen at
    // 1280x720), for --seconds of ride time; ends with a line of frames and frames a second.
    bool benchmark = false;
    // Levels FROM..TO ridden one after the other through the result screens (with --autopilot).
    std::optional<std::pair<int, int>> campaign;
    // A battle on this track (catalogue index) instead of a level.
    std::optional<int> battle;
    bool framing = false;  // headless: measure the camera's framing against the buttons
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> record;  // the ride's replay is written there
    std::optional<std::filesystem::path> replay;  // rides that replay instead of a rider
    std::optional<std::filesystem::path> verify;
    std::optional<std::filesystem::path>
        bundles;  // content bundles the data comes from  // replays headless and judges the recorded result
};

// The data folder of an installed game (beside its prefix) when there is one, else the build tree's.
std::filesystem::path DefaultDataFolder();

// Throws std::invalid_argument naming the option and what is wrong with it.
Options ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
