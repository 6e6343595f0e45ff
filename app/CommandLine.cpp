/*
 * Turns the program's arguments into an Options value, or throws std::invalid_argument with a
 * message for the user. One pass goes from left to right; an option that takes a value reads it
 * through small helpers which move the shared index on and check syntax and range. Rules between
 * options are checked only after that pass, so the order in which they were typed does not matter,
 * and when a value option is repeated the last value wins. The default data folder is looked up
 * first and --data replaces it.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "game/state/LevelFile.h"

namespace app {
namespace {

constexpr float kMaxSeconds = 24 * 60 * 60;  // a day of riding
// The lower bound keeps the frame time finite, since --fps is turned into 1 / fps: the range gives
// frames of 1 s down to 0.001 s.
constexpr float kMinFps = 1, kMaxFps = 1000;

// Moves i onto the value, so the caller's own ++i then steps past it: with "--level 7" at index 0,
// i becomes 1 here and the loop goes on at 2. The next argument is taken as it stands, even if it
// starts with dashes.
std::string Value(const std::vector<std::string>& args, size_t& i) {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
}

// A path: an empty one would quietly mean the current folder.
std::filesystem::path PathValue(const std::vector<std::string>& args, size_t& i) {
    // Bound before Value moves i, so the message below still names the option and not its value.
    const std::string& option = args[i];
    std::string text = Value(args, i);
    if (text.empty()) throw std::invalid_argument(option + " needs a path, not an empty text");
    return text;
}

// The whole text as one number, in decimal: no sign where none is allowed, no spaces, no rest.
template <typename T>
T Whole(const std::string& option, const std::string& text, T min, T max) {
    // T comes from the bounds the caller passes, and so does the refusal of negative numbers: "-5"
    // parses as an int and then falls below min.
    T value{};
    const char* end = text.data() + text.size();
    // from_chars skips no spaces, takes no plus sign and reports a number too large for T as an
    // error. It stops quietly at the first character it cannot use, so "12x" yields 12 with stop
    // on the x; comparing stop with end is what refuses it.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max) {
        throw std::invalid_argument(option + " takes a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", not '" + text + "'");
    }
    return value;
}

// At most `max`, and at least `min` or above it.
float Decimal(const std::string& option, const std::string& text, float min, float max, bool minIncluded) {
    // from_chars also reads "inf" and "nan" as floats, hence the isfinite test below.
    float value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // --fps includes its minimum, so 1 is accepted; --seconds excludes it, so 0 is refused while
    // 0.5 passes.
    const bool aboveMin = minIncluded ? value >= min : value > min;
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || !aboveMin || value > max) {
        char range[64];
        // The wording follows minIncluded, so the message states the same bound that was tested:
        // "above 0 and up to 86400" for --seconds, "from 1 to 1000" for --fps.
        std::snprintf(range, sizeof range, minIncluded ? "from %g to %g" : "above %g and up to %g", min, max);
        throw std::invalid_argument(option + " takes a number " + range + ", not '" + text + "'");
    }
    return value;
}

}  // namespace

// Looks next to the running program first: on Linux /proc/self/exe links to the executable, and
// NITRO_DATA_FROM_BIN leads from its folder to the data. The folder built in as NITRO_DATA_DIR is
// the fallback. The calls that touch the disk report through ec, so a link that cannot be read or
// a folder that is absent leads to the fallback instead of an exception.
std::filesystem::path DefaultDataFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path installed = (program.parent_path() / NITRO_DATA_FROM_BIN).lexically_normal();
        // The levels subfolder is the sign of real game data; a folder that merely has the right
        // name is passed over.
        if (std::filesystem::is_directory(installed / "levels", ec)) return installed;
    }
    return NITRO_DATA_DIR;
}

Options ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    o.data = DefaultDataFolder();
    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the element, not to the position: it still names the option after Value
        // has moved i on.
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--level") {
            o.level = Whole(a, Value(args, i), 1, game::kMaxLevelNumber);
            // Kept apart from the number because level 1 is also the default: the --screen check
            // below could not otherwise tell "--level 1" from no --level.
            o.levelGiven = true;
        } else if (a == "--seconds") {
            o.seconds = Decimal(a, Value(args, i), 0, kMaxSeconds, false);
            o.secondsGiven = true;
        } else if (a == "--fps") {
            // Stored as the length of a frame, not as a rate: --fps 50 gives 0.02 s.
            o.frameTime = 1.0f / Decimal(a, Value(args, i), kMinFps, kMaxFps, true);
        } else if (a == "--seed") {
            // The typed zero makes Whole work in 64 bits without a sign, so the full range up to
            // 18446744073709551615 is open and a minus sign is not even parsed.
            o.seed = Whole(a, Value(args, i), std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max());
            o.seedGiven = true;
        } else if (a == "--profile") {
            o.profile = PathValue(args, i);
        } else if (a == "--lang") {
            std::string lang = Value(args, i);
            if (lang != "en" && lang != "zh") throw std::invalid_argument("--lang is en or zh, not '" + lang + "'");
            o.lang = lang;
        } else if (a == "--data") {
            o.data = PathValue(args, i);
        } else if (a == "--screenshot") {
            o.screenshot = PathValue(args, i);
        } else if (a == "--idle") {
            o.idle = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--rider") {
            const std::string name = Value(args, i);
            const std::optional<game::RiderSkill> rider = game::RiderSkillNamed(name);
            if (!rider) throw std::invalid_argument("--rider is throttle, casual or expert, not '" + name + "'");
            o.rider = *rider;
            // Naming a rider switches the autopilot on, so "--rider casual --campaign 1-3" needs
            // no --autopilot, and --idle is refused with either option.
            o.autopilot = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--render") {
            const std::string path = Value(args, i);
            if (path == "auto") {
                o.render = engine::RenderPath::Auto;
            } else if (path == "gpu") {
                o.render = engine::RenderPath::Gpu;
            } else if (path == "cpu") {
                o.render = engine::RenderPath::Cpu;
            } else {
                throw std::invalid_argument("--render is auto, gpu or cpu, not '" + path + "'");
            }
        } else if (a == "--supersample") {
            // 0 cannot be asked for: in Options it stands for the render path's own choice, which
            // is what leaving the option out gives.
            o.supersample = Whole(a, Value(args, i), 1, 2);
        } else if (a == "--benchmark") {
            o.benchmark = true;
        } else if (a == "--test-mode") {
            o.testMode = true;
        } else if (a == "--services-preview") {
            o.servicesPreview = true;
        } else if (a == "--record") {
            o.record = PathValue(args, i);
        } else if (a == "--replay") {
            o.replay = PathValue(args, i);
        } else if (a == "--verify") {
            o.verify = PathValue(args, i);
            // Judging a replay never opens a window, so --headless need not be given too.
            o.headless = true;
        } else if (a == "--bundles") {
            o.bundles = PathValue(args, i);
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--framing") {
            o.framing = true;
        } else if (a == "--campaign") {
            const std::string range = Value(args, i);
            // Splits at the first dash and leaves the rest to Whole: "3-7" gives 3 and 7, "-3" has
            // an empty first half and is refused, and "1-2-3" fails on its second half, "2-3".
            const size_t dash = range.find('-');
            if (dash == std::string::npos) throw std::invalid_argument("--campaign takes FROM-TO, not '" + range + "'");
            const int from = Whole(a, range.substr(0, dash), 1, game::kMaxLevelNumber);
            const int to = Whole(a, range.substr(dash + 1), 1, game::kMaxLevelNumber);
            // Equal ends are allowed: "4-4" is a campaign of one level.
            if (to < from) throw std::invalid_argument("--campaign FROM-TO needs FROM <= TO, not '" + range + "'");
            o.campaign = std::pair{from, to};
        } else if (a == "--battle") {
            // A catalogue index; a track the catalogue does not hold is refused when the battle starts.
            o.battle = Whole(a, Value(args, i), 0, game::kMaxLevelNumber - 1);
        } else if (a == "--screen") {
            std::string screen = Value(args, i);
            if (screen != "main" && screen != "levels" && screen != "shop" && screen != "wheel" && screen != "settings")
                throw std::invalid_argument("--screen is main, levels, shop, wheel or settings, not '" + screen + "'");
            o.screen = screen;
        } else if (a == "--shop") {
            o.shop = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag, as --version does: the remaining arguments are still parsed and
            // the rules below still apply.
            o.help = true;
        } else {
            // Stray words without dashes end up here too, as no option is positional.
            throw std::invalid_argument("unknown option '" + a + "'");
        }
    }
    // From here on the options are judged together. The first broken rule throws, so the user sees
    // one conflict at a time.
    if (o.idle && o.autopilot) throw std::invalid_argument("--idle and --autopilot (or --rider) exclude each other");
    if (o.replay && o.verify) throw std::invalid_argument("--replay and --verify exclude each other");
    // A replay brings its own input, so any choice of who rides would contradict it.
    if ((o.replay || o.verify) && (o.idle || o.autopilot))
        throw std::invalid_argument("a replay rides by itself: no --idle, --autopilot or --rider with it");
    if (o.campaign && !o.autopilot)
        throw std::invalid_argument("--campaign is ridden by the autopilot: add --autopilot");
    if (o.battle && o.campaign) throw std::invalid_argument("--battle and --campaign exclude each other");
    // --replay may still be combined with --benchmark; only the judged form is refused.
    if (o.benchmark && o.verify) throw std::invalid_argument("--verify judges a replay; it is no --benchmark");
    if (o.battle && (o.record || o.replay || o.verify))
        throw std::invalid_argument("replays are of levels: --battle takes no --record, --replay or --verify");
    // Bikes are bought between the levels of a campaign, so without one there is no moment to
    // shop.
    if (o.shop && !o.campaign) throw std::invalid_argument("--shop goes with --campaign");
    if (o.screen && (o.levelGiven || o.campaign || o.battle))
        throw std::invalid_argument("--screen opens the front end: not with --level, --campaign or --battle");
    return o;
}

// The limits and defaults in this text are typed by hand. A change to kMaxSeconds, the fps bounds,
// the accepted names or the defaults in Options has to be repeated here, as nothing ties them
// together.
std::string Usage() {
    return "usage: nitroridge [options]\n"
           "  --headless        ride without a window and print a summary line (also when no\n"
           "                    display is available)\n"
           "  --level N         ride level N at once (a window opens on the loading screen\n"
           "                    and the main menu without it; headless rides level 1)\n"
           "  --screen NAME     open a front-end screen: main, levels, shop, wheel, settings\n"
           "  --seconds S       longest ride in seconds, up to 86400 (headless default 10; a window stays\n"
           "                    open until closed)\n"
           "  --screenshot FILE write the last frame as a PNG (headless: drawn at 1280x720)\n"
           "  --fps F           frames a second of headless and benchmark rides, 1 to 1000\n"
           "                    (default 60)\n"
           "  --seed N          random seed (headless default 1; a window draws one every start)\n"
           "  --profile DIR     folder of the saved progress (headless rides keep none without it)\n"
           "  --lang en|zh      language (default from the locale)\n"
           "  --data DIR        game data folder\n"
           "  --idle            headless: nobody rides (the demo ride has the autopilot)\n"
           "  --autopilot       the autopilot rides; headless, until the ride ends (finish,\n"
           "                    crash or time-out) unless --seconds is given\n"
           "  --rider R         a reference rider rides, as --autopilot: throttle (holds the\n"
           "                    throttle only), casual (the autopilot with a human's reaction\n"
           "                    time, seeded by --seed) or expert (the autopilot)\n"
           "  --record FILE     write the ride's replay to FILE (in a window or headless)\n"
           "  --replay FILE     ride a replay again (its level, seed and bike; headless it prints the\n"
           "                    summary line of the ride it came from)\n"
           "  --verify FILE     replay headless and say whether its recorded result and time hold\n"
           "                    (status 0 when they do, 1 when not, 3 for a replay of another version)\n"
           "  --bundles DIR     take the game's data from the content bundles in DIR (checked against\n"
           "                    their manifest; a refused bundle leaves the game on its own data)\n"
           "  --version         print the version\n"
           "  --mute            no sound in a window either (also NITRO_MUTE=1)\n"
           "  --render auto|gpu|cpu  who paints the window: auto takes the CPU rasteriser on a\n"
           "                    software GL driver and the GPU otherwise (the log says which)\n"
           "  --supersample 1|2 samples a pixel along each axis (default: the render path's own)\n"
           "  --benchmark       every frame drawn as fast as it comes at the fixed frame time\n"
           "                    (headless: offscreen at 1280x720) for --seconds of ride time,\n"
           "                    then a line 'benchmark: frames=N seconds=S fps=F'\n"
           "  --battle N        a battle on track N (catalogue index, from 0) against four riders;\n"
           "                    headless with --autopilot, a line with the place and one with all\n"
           "                    five riders' places\n"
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
