/*
 * Decides whether frames are painted on the GPU or the CPU, and with how many samples.
 * CpuPathWithoutGl answers early when the request, the environment or a lack of GPU devices
 * settles it; ChooseRenderPath decides from the SDL renderer and GL driver names. Both give a
 * reason for the log and share the CPU sample rule.
 */
#include "engine/render/RenderPath.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

bool ContainsWord(std::string_view text, std::string_view word) {
    // The cast matters because tolower is undefined for negative char values.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    auto it = std::search(text.begin(), text.end(), word.begin(), word.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    return it != text.end();
}

// Searching back from position 0 tests only the prefix, so "opengl" and "opengles2" both pass.
bool IsGl(const RenderDriver& driver) { return driver.name.rfind("opengl", 0) == 0; }

// Mesa's reading of a yes/no variable: these words say yes, anything else no.
bool MesaSaysYes(const char* value) {
    if (!value) return false;
    for (std::string_view yes : {"1", "true", "t", "yes", "y"}) {
        if (value == yes) return true;
    }
    return false;
}

// Zero or less takes the default; a request of 4 becomes 2.
int CpuSupersample(int supersample) { return supersample > 0 ? std::clamp(supersample, 1, 2) : kCpuSupersample; }

}  // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
    for (std::string_view word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
        if (ContainsWord(glRenderer, word)) return true;
    }
    return false;
}

RenderPathChoice ChooseRenderPath(RenderPath requested, int supersample, const RenderDriver& driver) {
    RenderPathChoice choice;
    const bool softwareGl = IsSoftwareGl(driver.glRenderer);
    const std::string gl = driver.glRenderer.empty() ? "" : " (GL: " + driver.glRenderer + ")";
    if (requested == RenderPath::Auto) {
        if (driver.sdlSoftware) {
            choice.path = RenderPath::Cpu;
            choice.reason = "SDL's " + driver.name + " renderer draws on the CPU";
        } else if (softwareGl) {
            // A glRenderer such as "llvmpipe (LLVM 15.0.6, 256 bits)" ends up here.
            choice.path = RenderPath::Cpu;
            choice.reason = "the GL driver is a software one" + gl;
        } else {
            choice.path = RenderPath::Gpu;
            choice.reason = "SDL's " + driver.name + " renderer is accelerated" + gl;
        }
    } else if (requested == RenderPath::Gpu && driver.sdlSoftware) {
        // Nothing else to paint with: SDL's own rasteriser is the only "GPU" there is.
        choice.path = RenderPath::Cpu;
        choice.reason = "--render gpu asked for, but SDL offers only its software renderer";
    } else {
        // An explicit gpu request stands even on a software GL driver; the GL name in the reason
        // shows that in the log.
        choice.path = requested;
        choice.reason = std::string("--render ") + std::string(RenderPathName(requested)) + gl;
    }

    // Tests the chosen path, not the request, so a gpu request that fell back to the CPU gets the
    // CPU's sample count.
    if (choice.path == RenderPath::Cpu) {
        choice.supersample = CpuSupersample(supersample);
    } else if (supersample > 0) {
        choice.supersample = std::clamp(supersample, 1, 2);
        // An explicit 1 still leaves edges to multisampling on a GL driver; an explicit 2
        // supersamples without it.
        choice.multisample = choice.supersample == 1 && IsGl(driver);
    } else {
        // Multisampling shades a pixel once, so edges cost a fraction of four times the fill.
        choice.multisample = IsGl(driver);
        // Other drivers are not asked for multisampling, so two samples along each axis smooth
        // their edges.
        choice.supersample = choice.multisample ? 1 : 2;
    }
    return choice;
}

std::optional<RenderPathChoice> CpuPathWithoutGl(RenderPath requested, int supersample, const char* mesaSoftware,
                                                 bool gpuDevice) {
    RenderPathChoice choice;
    choice.path = RenderPath::Cpu;
    choice.supersample = CpuSupersample(supersample);
    if (requested == RenderPath::Cpu) {
        choice.reason = "--render cpu";
    } else if (requested == RenderPath::Auto && MesaSaysYes(mesaSoftware)) {
        choice.reason = "LIBGL_ALWAYS_SOFTWARE makes any GL driver a software one";
    } else if (requested == RenderPath::Auto && !gpuDevice) {
        choice.reason = "no GPU device on this machine (/dev/dri, /dev/nvidia0), so GL would be a software one";
    } else {
        // Reached by a gpu request, or by auto with a device present and no software override.
        return std::nullopt;
    }
    return choice;
}

bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    if (std::filesystem::exists("/dev/nvidia0", error)) return true;
    // With the error code, a missing /dev/dri gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        // The directory can hold other entries, such as by-path, so only device node names count.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

std::string_view RenderPathName(RenderPath path) {
    switch (path) {
        case RenderPath::Gpu: return "gpu";
        case RenderPath::Cpu: return "cpu";
        default: return "auto";
    }
}

}  // namespace engine
