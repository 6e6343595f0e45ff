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
            o.supersample = Number<int>(a, Value(args, i));
            if (o.supersample != 1 && o.supersample != 2) throw std::invalid_argument("--supersample is 1 or 2");
        } else if (a == "--benchmark") {
            o.benchmark = true;
        } else if (a == "--test-mode") {
            o.testMode = true;
        } else if (a == "--services-preview") {
            o.servicesPreview = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw std::invalid_argument("unknown option '" + a + "'");
        }
    }
    if (o.idle && o.autopilot) throw std::invalid_argument("--idle and --autopilot exclude each other");
    return o;
}

std::string Usage() {
    return "usage: nitroridge [options]\n"
           "  --headless        ride without a window and print a summary line (also when no\n"
           "                    display is available)\n"
           "  --level N         level to ride (default 1)\n"
           "  --seconds S       longest ride in seconds (headless default 10; a window stays\n"
           "                    open until closed)\n"
           "  --screenshot FILE write the last frame as a PNG (headless: drawn at 1280x720)\n"
           "  --fps F           frames a second of headless and benchmark rides (default 60)\n"
           "  --seed N          random seed (default 1)\n"
           "  --profile DIR     folder of the saved progress (headless rides keep none without it)\n"
           "  --lang en|zh      language (default from the locale)\n"
           "  --data DIR        game data folder\n"
           "  --idle            headless: nobody rides (the demo ride has the autopilot)\n"
           "  --autopilot       the autopilot rides; headless, until the ride ends (finish,\n"
           "                    crash or time-out) unless --seconds is given\n"
           "  --mute            no sound in a window either (also NITRO_MUTE=1)\n"
           "  --render auto|gpu|cpu  who paints the window: auto takes the CPU rasteriser on a\n"
           "                    software GL driver and the GPU otherwise (the log says which)\n"
           "  --supersample 1|2 samples a pixel along each axis (default: the render path's own)\n"
           "  --benchmark       every frame drawn as fast as it comes at the fixed frame time\n"
           "                    (headless: offscreen at 1280x720) for --seconds of ride time,\n"
           "                    then a line 'benchmark: frames=N seconds=S fps=F'\n"
           "  --test-mode       developers: overwrite the progress with the test profile at start\n"
           "  --services-preview developers: show the privacy terms, the development banner and\n"
           "                    icon and a toast over the ride\n";
}

}  // namespace app
