#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine::ui {

// The interface font through SDL2_ttf, and the pictures of text runs made with it, cached by
// string, size and style. One font serves every font name the content asks for.
// The path comes from NITRO_FONT if set, else the default below; a missing font is logged once and
// text is then left out while the game goes on.
class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr const char* kPathVariable = "NITRO_FONT";

    // The path in use: set explicitly, from the environment, or the default.
    static std::filesystem::path Path();
    // Drops loaded faces and cached runs; the next text uses this font file.
    static void SetPath(std::filesystem::path path);
    // Whether the font loads (logs the reason once when it does not).
    static bool Available();

    // One line of white text (alpha carries the glyph coverage) at pixelSize, with an outline of
    // outlinePixels around it when > 0. nullptr for empty text or when no font is available.
    static TexturePtr RenderLine(std::string_view utf8, int pixelSize, bool bold, int outlinePixels);
    // Width in pixels of one line and the line height for that size; {0,0} without a font.
    static int LineWidth(std::string_view utf8, int pixelSize, bool bold);
    static int LineHeight(int pixelSize);
    // Frees cached runs not drawn since the last call; the overlay calls it once a frame.
    static void EndFrame();
};

}  // namespace engine::ui
