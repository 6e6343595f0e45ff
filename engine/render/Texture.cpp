#include "engine/render/Texture.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture::Texture(Image image) : image_(std::move(image)), id_(nextTextureId++) {}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    ++version_;
}

}  // namespace engine
