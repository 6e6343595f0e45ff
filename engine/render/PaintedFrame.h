#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/TriangleBatch.h"

namespace engine {

// What the last frame painted was made of, so that a frame made of the same (a paused ride, a
// still menu) is shown again instead of painted again. Textures count by id and version: one
// whose pixels were replaced makes a different frame.
class PaintedFrame {
public:
    bool Same(const TriangleBatch& batch, Color clear, int width, int height) const;
    // How many of the batch's first triangles are those of the last frame, painted the same (0 at
    // another size or clear colour).
    size_t SameLeadingTriangles(const TriangleBatch& batch, Color clear, int width, int height) const;
    void Remember(const TriangleBatch& batch, Color clear, int width, int height);

private:
    bool valid_ = false;
    int width_ = 0, height_ = 0;
    Color clear_;
    std::vector<ScreenVertex> vertices_;
    std::vector<int> indices_;
    // Per span: where it starts, the texture's id and version (0, 0: plain colour).
    std::vector<std::pair<size_t, std::pair<std::uint64_t, std::uint64_t>>> spans_;
};

}  // namespace engine
