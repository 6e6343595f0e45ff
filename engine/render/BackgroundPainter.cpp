/*
 * Draws one picture at a time on a worker thread. Start copies the batch and raises painting_,
 * Loop draws and lowers it, and Wait and TakePainted block until then. The mutex guards these
 * flags and the hand-over.
 */
#include "engine/render/BackgroundPainter.h"

#include "engine/render/SoftwareRasterizer.h"

namespace engine {

BackgroundPainter::BackgroundPainter(SoftwareRasterizer& rasterizer)
    : rasterizer_(rasterizer), thread_([this] { Loop(); }) {}

BackgroundPainter::~BackgroundPainter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundPainter::Start(const TriangleBatch& batch, Color clear, int width, int height, Image& out) {
    std::unique_lock lock(mutex_);
    // The worker reads batch_ without holding the lock, so it must not be overwritten until the
    // last picture is finished.
    done_.wait(lock, [this] { return !painting_; });
    // Assignment keeps the vectors' room from frame to frame.
    batch_.vertices = batch.vertices;
    batch_.indices = batch.indices;
    batch_.spans.resize(batch.spans.size());
    for (size_t i = 0; i < batch.spans.size(); ++i) {
        const TextureSpan& span = batch.spans[i];
        batch_.spans[i] = {span.texture ? span.texture->Frozen() : nullptr, span.firstIndex};
    }
    clear_ = clear;
    width_ = width;
    height_ = height;
    // Only the address is kept: the image must outlive the drawing.
    out_ = &out;
    painting_ = true;
    lock.unlock();
    wake_.notify_one();
}

void BackgroundPainter::Wait() const {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !painting_; });
}

bool BackgroundPainter::TakePainted() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !painting_; });
    const bool painted = painted_;
    // Reading clears the flag, so a second call without a new picture returns false.
    painted_ = false;
    return painted;
}

void BackgroundPainter::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || painting_; });
        // Stopping is checked first, so a picture not yet begun is dropped.
        if (stopping_) return;
        lock.unlock();
        rasterizer_.Draw(batch_, clear_, width_, height_, *out_);
        lock.lock();
        painting_ = false;
        painted_ = true;
        done_.notify_all();
    }
}

}  // namespace engine
