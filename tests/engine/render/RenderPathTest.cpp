/*
 * Feeds made-up driver descriptions to the code that picks between painting on the CPU and on the
 * GPU, and compares the path, sample count and multisampling with tables. ChooseRenderPath decides
 * once a driver is known. CpuPathWithoutGl is asked without one: it goes by the request, an
 * environment setting and whether a GPU device exists, and stays empty when those do not settle
 * it. Both get their facts as arguments, so the cases need no window and no real GPU.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderPath.h"

using engine::RenderPath;

namespace {

// This driver and the next differ only in their last string, so that string alone must tell them
// apart. Both mention LLVM, so a match on that word would send a real GPU to the CPU path.
const engine::RenderDriver kLlvmpipe{"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)"};
const engine::RenderDriver kGpu{"opengl", false, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"};
const engine::RenderDriver kSdlSoftware{"software", true, ""};
const engine::RenderDriver kMetal{"metal", false, ""};

struct PathCase {
    const char* what;
    RenderPath requested;
    // Zero leaves the count to the chooser: 2 on the CPU, 1 plus multisampling on an OpenGL
    // driver, 2 on Metal. A nonzero count is kept, and asking for 2 on the GPU turns multisampling
    // off.
    int supersample;
    engine::RenderDriver driver;
    RenderPath path;
    int samples;
    bool multisample;
};

const PathCase kPaths[] = {
    // A driver that paints on the CPU anyway calls itself accelerated: our rasteriser is faster.
    {"llvmpipe", RenderPath::Auto, 0, kLlvmpipe, RenderPath::Cpu, 2, false},
    {"SDL's own software renderer", RenderPath::Auto, 0, kSdlSoftware, RenderPath::Cpu, 2, false},
    {"a GPU multisamples instead of painting 2x2", RenderPath::Auto, 0, kGpu, RenderPath::Gpu, 1, true},
    {"a GPU renderer that is not GL supersamples", RenderPath::Auto, 0, kMetal, RenderPath::Gpu, 2, false},
    {"--render gpu on llvmpipe", RenderPath::Gpu, 0, kLlvmpipe, RenderPath::Gpu, 1, true},
    {"--render gpu --supersample 2", RenderPath::Gpu, 2, kGpu, RenderPath::Gpu, 2, false},
    {"--render gpu with only SDL's software renderer", RenderPath::Gpu, 0, kSdlSoftware, RenderPath::Cpu, 2, false},
    {"--render cpu on a GPU", RenderPath::Cpu, 0, kGpu, RenderPath::Cpu, 2, false},
    {"--supersample 1 on the CPU", RenderPath::Auto, 1, kLlvmpipe, RenderPath::Cpu, 1, false},
};

TEST(RenderPathTest, ThePathFollowsTheDriverUnlessToldOtherwise) {
    for (const PathCase& c : kPaths) {
        const engine::RenderPathChoice choice = engine::ChooseRenderPath(c.requested, c.supersample, c.driver);
        EXPECT_EQ(choice.path, c.path) << c.what;
        EXPECT_EQ(choice.supersample, c.samples) << c.what;
        EXPECT_EQ(choice.multisample, c.multisample) << c.what;
        EXPECT_FALSE(choice.reason.empty()) << c.what;
    }
}

struct KnownCase {
    RenderPath requested;
    const char* mesaSoftware;  // LIBGL_ALWAYS_SOFTWARE, nullptr: unset
    bool gpuDevice;
    bool known;
};

// Loading a GL driver only to learn that it paints in software costs tens of MB: skipped when the
// answer is certain, never when the driver could be a GPU.
TEST(RenderPathTest, TheCpuPathIsKnownWithoutGlOnlyWhenCertain) {
    // "0", "false" and an empty value count the same as unset. An explicit GPU request is never
    // answered early, even with no device present.
    const KnownCase cases[] = {
        {RenderPath::Cpu, nullptr, true, true},   {RenderPath::Auto, "1", true, true},
        {RenderPath::Auto, "true", true, true},   {RenderPath::Auto, "0", true, false},
        {RenderPath::Auto, "false", true, false}, {RenderPath::Auto, "", true, false},
        {RenderPath::Auto, nullptr, true, false}, {RenderPath::Gpu, "1", true, false},
        {RenderPath::Auto, nullptr, false, true}, {RenderPath::Gpu, nullptr, false, false},
    };
    for (const KnownCase& c : cases) {
        const std::string what = std::string(engine::RenderPathName(c.requested)) +
                                 " with LIBGL_ALWAYS_SOFTWARE=" + (c.mesaSoftware ? c.mesaSoftware : "(unset)") +
                                 (c.gpuDevice ? "" : ", no GPU");
        const auto choice = engine::CpuPathWithoutGl(c.requested, 0, c.mesaSoftware, c.gpuDevice);
        ASSERT_EQ(choice.has_value(), c.known) << what;
        if (!choice) continue;
        EXPECT_EQ(choice->path, RenderPath::Cpu) << what;
        EXPECT_EQ(choice->supersample, engine::kCpuSupersample) << what;
        EXPECT_FALSE(choice->reason.empty()) << what;
    }
    // A requested count of 1 must survive instead of becoming kCpuSupersample. The result is
    // dereferenced unchecked because the first case above has already asserted that a CPU request
    // gets an answer.
    EXPECT_EQ(engine::CpuPathWithoutGl(RenderPath::Cpu, 1, nullptr, true)->supersample, 1) << "--supersample 1";
}

}  // namespace
