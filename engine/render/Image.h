#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// An RGBA picture, 8 bits a channel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
    std::uint8_t* Pixel(int x, int y) {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
    Color ColorAt(int x, int y) const {
        const std::uint8_t* p = Pixel(x, y);
        return Color::Bytes(p[0], p[1], p[2], p[3]);
    }
};

// Writes the image as an 8-bit RGBA PNG; false (with the reason logged) when it cannot.
bool SavePng(const Image& image, const std::filesystem::path& path);
// Empty when the file is missing or not a PNG.
std::optional<Image> LoadPng(const std::filesystem::path& path);

}  // namespace engine
