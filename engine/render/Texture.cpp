/*
 * Pairs immutable, shared pixels with an id and version that identify them.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(Image image) : image_(std::make_shared<const Image>(std::move(image))), id_(nextTextureId++) {}

void Texture::SetImage(Image image) {
    image_ = std::make_shared<const Image>(std::move(image));
    ++version_;
}

// The implicit copy constructor keeps id and version, so no new id is drawn.
std::shared_ptr<const Texture> Texture::Frozen() const { return std::make_shared<const Texture>(*this); }

}  // namespace engine
