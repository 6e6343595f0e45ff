#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/TriangleBatch.h"

namespace engine {

class SoftwareRasterizer;

// Paints frames with a CPU rasteriser on a thread of its own, so that the game simulates and
// lays out the next frame while this one paints. It paints a copy of the batch, with its textures
// as they were when the frame was handed over; the picture is the painter's until Wait returns.
class BackgroundPainter {
public:
    // The rasteriser must outlive the painter, and is the painter's alone while a frame paints.
    explicit BackgroundPainter(SoftwareRasterizer& rasterizer);
    ~BackgroundPainter();
    BackgroundPainter(const BackgroundPainter&) = delete;
    BackgroundPainter& operator=(const BackgroundPainter&) = delete;

    // Waits for the frame in hand, if any, then starts painting this one into `out`.
    void Start(const TriangleBatch& batch, Color clear, int width, int height, Image& out);
    // Returns once no frame is painting.
    void Wait() const;
    // Waits, then says whether a frame was painted since the last call: each one is taken once.
    bool TakePainted();

private:
    void Loop();

    SoftwareRasterizer& rasterizer_;
    TriangleBatch batch_;  // the frame in hand
    Color clear_;
    int width_ = 0, height_ = 0;
    Image* out_ = nullptr;
    bool painting_ = false;  // batch_ is handed over and not yet painted
    bool painted_ = false;   // a frame was painted and not yet taken
    bool stopping_ = false;
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_, done_;
    std::thread thread_;
};

}  // namespace engine
