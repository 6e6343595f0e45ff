/*
 * Keeps a copy of what the last painted frame was made of and compares new batches with it. Same
 * compares the whole frame; SameLeadingTriangles counts the matching triangles at the start,
 * limited in turn by vertices, texture spans and indices. Until Remember is first called, neither
 * finds a match.
 */
#include "engine/render/PaintedFrame.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

std::pair<std::uint64_t, std::uint64_t> TextureKey(const TexturePtr& texture) {
    return texture ? std::pair{texture->id(), texture->version()} : std::pair<std::uint64_t, std::uint64_t>{0, 0};
}

bool SameVertices(const ScreenVertex* a, const ScreenVertex* b, size_t count) {
    // Padding holds arbitrary bytes, which could make memcmp call equal vertices different.
    static_assert(sizeof(ScreenVertex) == 4 * sizeof(float) + 4, "no padding bytes to compare");
    return count == 0 || std::memcmp(a, b, count * sizeof(ScreenVertex)) == 0;
}

bool SameVertices(const std::vector<ScreenVertex>& a, const std::vector<ScreenVertex>& b) {
    return a.size() == b.size() && SameVertices(a.data(), b.data(), a.size());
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

size_t PaintedFrame::SameLeadingTriangles(const TriangleBatch& batch, Color clear, int width, int height) const {
    if (!valid_ || width != width_ || height != height_ || !(clear == clear_)) return 0;
    // Triangles are appended with their vertices, so the same triangles use the same first vertices.
    const size_t vertexCount = std::min(batch.vertices.size(), vertices_.size());
    // The length of the common run of vertices; a triangle that uses a vertex past it ends the
    // count.
    size_t sameVertices = 0;
    while (sameVertices < vertexCount && SameVertices(&batch.vertices[sameVertices], &vertices_[sameVertices], 1))
        ++sameVertices;
    // A texture bound differently from some index on changes every triangle from there.
    size_t indexLimit = std::min(batch.indices.size(), indices_.size());
    size_t span = 0;
    while (span < batch.spans.size() && span < spans_.size() && batch.spans[span].firstIndex == spans_[span].first &&
           TextureKey(batch.spans[span].texture) == spans_[span].second)
        ++span;
    // The first unmatched span on either side sets the limit. If the first spans match and the
    // second ones start at 30 and 60, the limit is 30, at most ten triangles.
    if (span < batch.spans.size()) indexLimit = std::min(indexLimit, batch.spans[span].firstIndex);
    if (span < spans_.size()) indexLimit = std::min(indexLimit, spans_[span].first);
    size_t triangles = 0;
    for (size_t i = 0; i + 3 <= indexLimit; i += 3, ++triangles) {
        for (size_t k = i; k < i + 3; ++k) {
            // Equal indices are not enough, since the vertex they name may have moved or changed
            // colour.
            if (batch.indices[k] != indices_[k] || static_cast<size_t>(batch.indices[k]) >= sameVertices)
                return triangles;
        }
    }
    return triangles;
}

void PaintedFrame::Remember(const TriangleBatch& batch, Color clear, int width, int height) {
    valid_ = true;
    width_ = width;
    height_ = height;
    clear_ = clear;
    vertices_ = batch.vertices;
    indices_ = batch.indices;
    spans_.clear();
    // Storing the id and version instead of the pointer means a remembered frame does not keep its
    // textures alive.
    for (const TextureSpan& s : batch.spans) spans_.push_back({s.firstIndex, TextureKey(s.texture)});
}

}  // namespace engine
