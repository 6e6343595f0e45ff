#include "app/CommandLine.h"

#include <cmath>
#include <stdexcept>

namespace app {
namespace {

std::string Value(const std::vector<std::string>& args, size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

template <typename T>
T Number(const std::string& option, const std::string& text) {
    size_t used = 0;
    T value{};
    try {
        if constexpr (std::is_same_v<T, float>) {
            value = std::stof(text, &used);
        } else if constexpr (std::is_same_v<T, int>) {
            value = std::stoi(text, &used);
        } else {
            value = static_cast<T>(std::stoull(text, &used));
        }
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw std::invalid_argument(option + " takes a number, not '" + text + "'");
    return value;
}

}  // namespace

Options ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    o.data = NITRO_DATA_DIR;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--level") {
            o.level = Number<int>(a, Value(args, i));
            if (o.level < 1) throw std::invalid_argument("--level counts from 1");
            o.levelGiven = true;
        } else if (a == "--seconds") {
            o.seconds = Number<float>(a, Value(args, i));
            if (!(o.seconds > 0) || !std::isfinite(o.seconds))
                throw std::invalid_argument("--seconds must be positive");
            o.secondsGiven = true;
        } else if (a == "--fps") {
            float fps = Number<float>(a, Value(args, i));
            if (!(fps >= 1 && fps <= 1000)) throw std::invalid_argument("--fps must lie between 1 and 1000");
            o.frameTime = 1.0f / fps;
        } else if (a == "--seed") {
            o.seed = Number<std::uint64_t>(a, Value(args, i));
        } else if (a == "--profile") {
            o.profile = Value(args, i);
        } else if (a == "--lang") {
            std::string lang = Value(args, i);
            if (lang != "en" && lang != "zh") throw std::invalid_argument("--lang is en or zh, not '" + lang + "'");
            o.lang = lang;
        } else if (a == "--data") {
            o.data = Value(args, i);
        } else if (a == "--screenshot") {
            o.screenshot = Value(args, i);
        } else if (a == "--idle") {
            o.idle = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--test-mode") {
            o.testMode = true;
        } else if (a == "--services-preview") {
            o.servicesPreview = true;
        } else if (a == "--framing") {
            o.framing = true;
        } else if (a == "--campaign") {
            const std::string range = Value(args, i);
            const size_t dash = range.find('-');
            if (dash == std::string::npos) throw std::invalid_argument("--campaign takes FROM-TO, not '" + range + "'");
            const int from = Number<int>(a, range.substr(0, dash)), to = Number<int>(a, range.substr(dash + 1));
            if (from < 1 || to < from) throw std::invalid_argument("--campaign FROM-TO counts from 1 with FROM <= TO");
            o.campaign = std::pair{from, to};
        } else if (a == "--screen") {
            std::string screen = Value(args, i);
            if (screen != "main" && screen != "levels" && screen != "shop" && screen != "wheel" && screen != "settings")
                throw std::invalid_argument("--screen is main, levels, shop, wheel or settings, not '" + screen + "'");
            o.screen = screen;
        } else if (a == "--shop") {
            o.shop = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw std::invalid_argument("unknown option '" + a + "'");
        }
    }
    if (o.idle && o.autopilot) throw std::invalid_argument("--idle and --autopilot exclude each other");
    if (o.campaign && !o.autopilot)
        throw std::invalid_argument("--campaign is ridden by the autopilot: add --autopilot");
    if (o.shop && !o.campaign) throw std::invalid_argument("--shop goes with --campaign");
    if (o.screen && (o.levelGiven || o.campaign))
        throw std::invalid_argument("--screen opens the front end: not with --level or --campaign");
    return o;
}

std::string Usage() {
    return "usage: nitroridge [options]\n"
           "  --headless        ride without a window and print a summary line (also when no\n"
           "                    display is available)\n"
           "  --level N         ride level N at once (a window opens on the loading screen\n"
           "                    and the main menu without it; headless rides level 1)\n"
           "  --screen NAME     open a front-end screen: main, levels, shop, wheel, settings\n"
           "  --seconds S       longest ride in seconds (headless default 10; a window stays\n"
           "                    open until closed)\n"
           "  --screenshot FILE write the last frame as a PNG (headless: drawn at 1280x720)\n"
           "  --fps F           headless frames per second (default 60)\n"
           "  --seed N          random seed (default 1)\n"
           "  --profile DIR     folder of the saved progress (headless rides keep none without it)\n"
           "  --lang en|zh      language (default from the locale)\n"
           "  --data DIR        game data folder\n"
           "  --idle            headless: nobody rides (the demo ride has the autopilot)\n"
           "  --autopilot       the autopilot rides; headless, until the ride ends (finish,\n"
           "                    crash or time-out) unless --seconds is given\n"
           "  --mute            no sound in a window either (also NITRO_MUTE=1)\n"
           "  --campaign A-B    with --autopilot: levels A to B one after the other through the\n"
           "                    result screens (next level, revive, restart), a summary line per\n"
           "                    ride and one for the campaign, read back from the saved progress\n"
           "  --shop            with --campaign: buy the cheapest bike it can afford between\n"
           "                    levels; the campaign line adds bikes=N chosen=N\n"
           "  --test-mode       developers: overwrite the progress with the test profile at start\n"
           "  --framing         developers, headless: after the summary a line of how often the\n"
           "                    bike or the ground ahead was under a button, at 16:9 and 4:3\n"
           "  --services-preview developers: show the privacy terms, the development banner and\n"
           "                    icon and a toast over the ride\n";
}

}  // namespace app
