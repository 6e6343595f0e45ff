#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/render/SdlWindowRenderer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/VirtualDisplay.h"

using namespace engine;

namespace {

TriangleBatch Square(Color color) {
    TriangleBatch batch;
    const int a = batch.AddVertex(16, 12, color), b = batch.AddVertex(48, 12, color);
    const int c = batch.AddVertex(48, 36, color), d = batch.AddVertex(16, 36, color);
    batch.AddTriangle(a, b, c);
    batch.AddTriangle(a, c, d);
    return batch;
}

// What the window shows, read back from SDL's renderer, as R, G, B, A bytes.
Image WindowPixels(SdlWindowRenderer& window) {
    Image image(window.Width(), window.Height());
    SDL_Renderer* renderer = SDL_GetRenderer(window.window());
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0)
        return {};
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the window has no alpha
    return image;
}

// Frames painted on the CPU reach the window while the next one is built; once finished, the
// window shows the last frame drawn, in its true colours, whatever came before it.
TEST(SdlWindowRendererTest, TheWindowShowsTheLastFrameDrawnOnceFinished) {
    if (!support::VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    support::VirtualDisplay display;
    ASSERT_TRUE(display.ready()) << "Xvfb did not start on " << display.name();
    support::ScopedEnv onDisplay("DISPLAY", display.name().c_str());
    support::ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    // Two threads: frames paint beside the caller.
    support::ScopedEnv threads("NITRO_RENDER_THREADS", "2");
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler systemLibraries;  // X libraries keep allocations past SDL_Quit
#endif
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        WindowSettings settings;
        settings.width = 64;
        settings.height = 48;
        settings.vsync = false;
        settings.render = RenderPath::Cpu;
        settings.supersample = 1;
        SdlWindowRenderer window(settings);
        ASSERT_EQ(window.cpuThreads(), 2);

        const Color red = Color::Bytes(220, 30, 10), blue = Color::Bytes(10, 40, 230);
        const Color yellow = Color::Bytes(240, 220, 40);
        const Color clear = Color::Bytes(90, 160, 20);
        struct Case {
            const char* what;
            // Drawn one after another, then finished; none of the last two is the colour the case
            // before ended on, so a window that shows nothing new is seen.
            std::vector<Color> squares;
        };
        const Case cases[] = {
            {"one frame", {red}},
            {"a new frame after another", {blue, yellow}},
            {"the same frame twice after another", {red, blue, blue}},
            {"back to an earlier frame", {yellow, red}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            for (Color color : c.squares) window.DrawFrame(Square(color), clear);
            if (c.squares.size() > 1) {
                // Unfinished, the window is at most a frame behind.
                const Image early = WindowPixels(window);
                ASSERT_FALSE(early.empty());
                const Color centre = early.ColorAt(32, 24);
                EXPECT_TRUE(centre == c.squares.back() || centre == c.squares[c.squares.size() - 2]);
            }
            window.Finish();
            const Image& last = window.LastFrame();
            ASSERT_EQ(last.width, 64);
            EXPECT_EQ(last.ColorAt(32, 24), c.squares.back());
            EXPECT_EQ(last.ColorAt(4, 4), clear);
            const Image shown = WindowPixels(window);
            ASSERT_EQ(shown.width, last.width);
            EXPECT_TRUE(shown.rgba == last.rgba) << "the window shows " << shown.ColorAt(32, 24).r * 255 << ", "
                                                 << shown.ColorAt(32, 24).b * 255 << " at the centre";
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
