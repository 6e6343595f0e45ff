#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/TriangleBatch.h"

namespace engine {

// Paints a frame's triangles into a picture on the CPU: the offscreen renderer's back end.
// Triangles are drawn in order with straight-alpha blending onto an opaque clear colour, at a few
// samples a pixel (0x00BBGGRR) that are averaged down for smooth edges. The picture is cut into bands of rows
// that worker threads paint at the same time; each band sees every triangle in order, so the
// result is the same whatever the number of threads.
// Threads a rasteriser paints with by default: NITRO_RENDER_THREADS when it holds a whole number
// from 1 to 16, else one per CPU the process may use (its affinity, so taskset counts), at most 16.
int RenderThreadCount();
// The same rule over given inputs (setting: the variable's text or nullptr); a setting that is not
// such a number is ignored and `problem` says why.
int RenderThreadCount(const char* setting, int usableCpus, std::string* problem);
// Threads to paint with beside a thread that keeps busy (the game building its next frame): one
// CPU fewer than RenderThreadCount, as a painter preempted in the middle of a band holds up the
// whole frame; NITRO_RENDER_THREADS as it says. 0: no CPU to spare, the caller paints itself.
int RenderThreadsBeside();
int RenderThreadsBeside(const char* setting, int usableCpus, std::string* problem);

class SoftwareRasterizer {
public:
    // supersample: samples a pixel along each axis (1 to 4). threads: 0 takes RenderThreadCount().
    explicit SoftwareRasterizer(int supersample = 2, int threads = 0);
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    // Paints a batch laid out for width × height into `out`, which is resized when needed.
    void Draw(const TriangleBatch& batch, Color clear, int width, int height, Image& out);
    // Only the batch's first `count` triangles.
    void DrawFirst(const TriangleBatch& batch, size_t count, Color clear, int width, int height, Image& out);
    // The triangles from `first` on, painted over the picture `under` (of the batch's size).
    void DrawOver(const TriangleBatch& batch, size_t first, const Image& under, Image& out);

    int supersample() const { return supersample_; }
    // The threads that paint, the caller's own included.
    int threads() const { return static_cast<int>(workers_.size()) + 1; }

private:
    struct Setup;  // a triangle ready to be scanned
    // Sets up triangles [first, last) of the batch; those that cover no sample get empty rows.
    void Prepare(const TriangleBatch& batch, size_t first, size_t last);
    // Triangles [first, last) onto the clear colour, or onto `under` when given.
    void DrawRange(const TriangleBatch& batch, size_t first, size_t last, Color clear, const Image* under, int width,
                   int height, Image& out);
    void FindOccluders(size_t count);
    void PaintBand(int band);
    static void PaintTexturedSpan(const Setup& t, std::uint32_t* line, int x0, int x1, float cx, float cy);
    void RunOnWorkers(int jobs, const std::function<void(int)>& job);
    void WorkerLoop();

    int supersample_;
    int sampleWidth_ = 0, sampleHeight_ = 0;
    int bandRows_ = 0;
    std::uint32_t clear_ = 0;
    Image* out_ = nullptr;
    const Image* under_ = nullptr;
    size_t first_ = 0;  // the first triangle painted
    std::vector<Setup> triangles_;
    struct Rows {
        int first, last;
    };
    std::vector<Rows> rows_;  // of each triangle, in sample rows; first > last when it is not painted
    // Consecutive solid triangles [first, last) that together may hide whole rows, in order.
    struct Run {
        size_t first, last;
        int rowFirst, rowLast;
    };
    static constexpr size_t kMaxRun = 16;
    std::vector<Run> occluders_;

    // The worker pool; the calling thread works too.
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int jobCount_ = 0;
    int nextJob_ = 0;
    int jobsLeft_ = 0;
    unsigned generation_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
