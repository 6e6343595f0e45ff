#pragma once

#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

#include "engine/core/FrameSystems.h"
#include "engine/render/Image.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for TTF_Font

namespace engine::ui {

// One engine's font: the path chosen and the faces open on it, by pixel size and boldness.
class FontFaces final : public FrameSystem {
public:
    static constexpr FramePhases kPhases = 0;

    FontFaces() = default;
    ~FontFaces() override { Close(); }
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    void Close();

    std::filesystem::path chosen;
    std::map<std::pair<int, bool>, _TTF_Font*> open;
    bool failed = false;  // the current path did not open; logged once
    int generation = 0;
};

// The interface font of the current engine, through SDL2_ttf. One font file serves every font
// name the content asks for. Its path is the one set here, else NITRO_FONT from the
// environment, else the default below; a font that cannot be opened is logged once and text is
// then left out while the game goes on.
class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr const char* kPathVariable = "NITRO_FONT";

    // The path in use.
    static std::filesystem::path Path();
    // Closes the open faces; the next text uses this file (empty: back to the environment or the
    // default).
    static void SetPath(std::filesystem::path path);
    // Counts path changes, so pictures of text made with the old font are made again.
    static int Generation();
    // Whether the font opens (logs the reason once when it does not).
    static bool Available();

    // One line of white text at pixelSize: alpha carries the glyph coverage. Empty for empty text
    // or without a font.
    static engine::Image RenderLine(std::string_view utf8, int pixelSize, bool bold);
    // Width in pixels of one line; 0 without a font.
    static int LineWidth(std::string_view utf8, int pixelSize, bool bold);
    // Distance from one line to the next in pixels; 0 without a font.
    static int LineHeight(int pixelSize);
};

}  // namespace engine::ui
