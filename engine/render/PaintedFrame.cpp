#include "engine/render/PaintedFrame.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

std::pair<std::uint64_t, std::uint64_t> TextureKey(const TexturePtr& texture) {
    return texture ? std::pair{texture->id(), texture->version()} : std::pair<std::uint64_t, std::uint64_t>{0, 0};
}

bool SameVertices(const std::vector<ScreenVertex>& a, const std::vector<ScreenVertex>& b) {
    static_assert(sizeof(ScreenVertex) == 4 * sizeof(float) + 4, "no padding bytes to compare");
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(ScreenVertex)) == 0);
}

}  // namespace

bool PaintedFrame::Same(const TriangleBatch& batch, Color clear, int width, int height) const {
    if (!valid_ || width != width_ || height != height_ || !(clear == clear_)) return false;
    if (batch.indices != indices_ || !SameVertices(batch.vertices, vertices_)) return false;
    if (batch.spans.size() != spans_.size()) return false;
    return std::equal(batch.spans.begin(), batch.spans.end(), spans_.begin(),
                      [](const TextureSpan& s, const auto& kept) {
                          return s.firstIndex == kept.first && TextureKey(s.texture) == kept.second;
                      });
}

void PaintedFrame::Remember(const TriangleBatch& batch, Color clear, int width, int height) {
    valid_ = true;
    width_ = width;
    height_ = height;
    clear_ = clear;
    vertices_ = batch.vertices;
    indices_ = batch.indices;
    spans_.clear();
    for (const TextureSpan& s : batch.spans) spans_.push_back({s.firstIndex, TextureKey(s.texture)});
}

}  // namespace engine
