#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Who paints a window's frames: the GPU through SDL's renderer, or our own rasteriser on the CPU
// with one texture to show the result. Auto decides from the driver.
enum class RenderPath { Auto, Gpu, Cpu };

// What a window learned of the SDL renderer it was given.
struct RenderDriver {
    std::string name;          // SDL's renderer name: "opengl", "opengles2", "software" ...
    bool sdlSoftware = false;  // SDL's own rasteriser
    std::string glRenderer;    // GL_RENDERER of a GL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"), else empty
};

struct RenderPathChoice {
    RenderPath path = RenderPath::Gpu;  // Gpu or Cpu
    int supersample = 1;                // samples a pixel along each axis, 1 or 2
    bool multisample = false;           // ask GL for multisampled edges instead (GPU path only)
    std::string reason;                 // for the log: why this path
};

// Supersampling on the CPU path unless told otherwise: edges stay smooth and the frame rate stays
// well ahead of the genre's usual on one core.
inline constexpr int kCpuSupersample = 2;
// Samples a pixel that the GPU path asks GL for.
inline constexpr int kGpuMultisamples = 4;

// GL drivers that rasterise on the CPU while calling themselves accelerated (Mesa's llvmpipe,
// softpipe and swrast; SwiftShader).
bool IsSoftwareGl(std::string_view glRenderer);

// The path for a request (supersample 0: the path's own default) on that driver: a software
// driver, GL or SDL's own, paints on our CPU rasteriser; a real GPU paints through SDL with
// multisampling where it is a GL driver, else at 2×2 samples.
RenderPathChoice ChooseRenderPath(RenderPath requested, int supersample, const RenderDriver& driver);

// The CPU path when it is certain before any GL driver is loaded (loading one costs tens of MB and
// a good part of start-up): asked for; or, on auto, Mesa told to rasterise in software through
// LIBGL_ALWAYS_SOFTWARE (mesaSoftware: that variable's value, nullptr when unset), or no GPU device
// on the machine at all. Else nothing, and the window asks the driver.
std::optional<RenderPathChoice> CpuPathWithoutGl(RenderPath requested, int supersample, const char* mesaSoftware,
                                                 bool gpuDevice);
// Whether this machine shows a GPU device to programs (Linux: a DRM node or NVIDIA's); true where
// it cannot tell.
bool HasGpuDevice();

// "auto", "gpu", "cpu".
std::string_view RenderPathName(RenderPath path);

}  // namespace engine
