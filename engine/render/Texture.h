#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace engine {

// A picture the renderer can paint triangles with: sprites, glyph runs, camera snapshots.
// Renderers upload it once per version and drop their copy when the last owner lets it go.
class Texture {
public:
    explicit Texture(Image image);

    int width() const { return image_->width; }
    int height() const { return image_->height; }
    const Image& image() const { return *image_; }
    // Replaces the pixels; renderers upload them again before the next draw.
    void SetImage(Image image);
    // This texture as it is now, sharing its pixels: a later SetImage leaves the copy alone, so a
    // frame can be painted on another thread while the game goes on.
    std::shared_ptr<const Texture> Frozen() const;

    // Unique for the life of the process; never reused.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

private:
    std::shared_ptr<const Image> image_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
