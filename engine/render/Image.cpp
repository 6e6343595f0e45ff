/*
 * Saves and loads RGBA pictures through libpng's simplified API, which needs a zeroed png_image
 * with its version set before the first call.
 */
#include "engine/render/Image.h"

#include <cstring>

#include <png.h>

#include "engine/core/Log.h"

namespace engine {

bool SavePng(const Image& image, const std::filesystem::path& path) {
    if (image.empty()) {
        Log::Error(Log::Cat("png ", path.string(), ": nothing has been drawn yet"));
        return false;
    }
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(image.width);
    out.height = static_cast<png_uint_32>(image.height);
    out.format = PNG_FORMAT_RGBA;
    out.flags = PNG_IMAGE_FLAG_FAST;  // screenshots: a larger file written several times faster
    // A row stride of 0 means tightly packed rows from the top, which is how Image stores them.
    if (!png_image_write_to_file(&out, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        Log::Error(Log::Cat("png ", path.string(), ": ", out.message));
        png_image_free(&out);
        return false;
    }
    return true;
}

std::optional<Image> LoadPng(const std::filesystem::path& path) {
    png_image in;
    std::memset(&in, 0, sizeof in);
    in.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&in, path.c_str())) return std::nullopt;
    // Set once the header is read, this makes libpng convert whatever the PNG holds to four bytes
    // a pixel, the size Image allocates.
    in.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(in.width), static_cast<int>(in.height));
    if (!png_image_finish_read(&in, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&in);
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
