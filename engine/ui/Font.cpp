/*
 * Opens faces of the one interface font and draws or measures single lines with them. Calls that
 * need a face go through Face, which opens it on first use and keeps it in the engine's FontFaces;
 * that map owns the pointers, so they are borrowed and end with Close. One failure sets failed,
 * after which Face returns null and text comes out empty or zero wide until Close clears the flag,
 * as SetPath does.
 */
#include "engine/ui/Font.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include <SDL_ttf.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::ui {
namespace {

// Size used to check that the font opens.
constexpr int kProbePixelSize = 16;

FontFaces& faces() { return Engine::Current().System<FontFaces>(); }

// SDL_ttf starts once for the process and stays up: faces of later engines open on it.
bool StartTtf() {
    // The result is kept for the process: a failed start is neither tried nor logged again.
    static const bool started = [] {
        if (TTF_Init() == 0) return true;
        Log::Error(Log::Cat("interface text is left out: SDL_ttf did not start: ", TTF_GetError()));
        return false;
    }();
    return started;
}

TTF_Font* Face(int pixelSize, bool bold) {
    FontFaces& f = faces();
    if (f.failed || pixelSize <= 0) return nullptr;
    // Boldness is a style set on the face itself, so regular and bold need a face each at the same
    // size.
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    if (!StartTtf()) {
        f.failed = true;
        return nullptr;
    }
    const std::filesystem::path path = Font::Path();
    TTF_Font* font = TTF_OpenFont(path.string().c_str(), pixelSize);
    if (!font) {
        Log::Error(Log::Cat("interface text is left out: the font '", path.string(), "' did not open (", TTF_GetError(),
                            "); set ", Font::kPathVariable, " to a TrueType font"));
        f.failed = true;
        return nullptr;
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    f.open[key] = font;
    return font;
}

}  // namespace

void FontFaces::Close() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
    open.clear();
    failed = false;
}

std::filesystem::path Font::Path() {
    if (!faces().chosen.empty()) return faces().chosen;
    // A variable set to empty text counts as not set.
    if (const char* env = std::getenv(kPathVariable); env && *env) return env;
    return kDefaultPath;
}

void Font::SetPath(std::filesystem::path path) {
    // Faces of the old file must go first, or the lookup by size would keep finding them.
    faces().Close();
    faces().chosen = std::move(path);
    ++faces().generation;
}

int Font::Generation() { return faces().generation; }

bool Font::Available() { return Face(kProbePixelSize, false) != nullptr; }

engine::Image Font::RenderLine(std::string_view utf8, int pixelSize, bool bold) {
    TTF_Font* font = Face(pixelSize, bold);
    if (!font || utf8.empty()) return {};
    // SDL_ttf reads up to a terminating zero, which a string_view need not have.
    const std::string text(utf8);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    engine::Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because the surface's pitch may be longer than its width times 4
    // bytes.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            image.Pixel(0, y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
            static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

int Font::LineWidth(std::string_view utf8, int pixelSize, bool bold) {
    TTF_Font* font = Face(pixelSize, bold);
    if (!font || utf8.empty()) return 0;
    int w = 0, h = 0;
    const std::string text(utf8);
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

int Font::LineHeight(int pixelSize) {
    TTF_Font* font = Face(pixelSize, false);
    return font ? TTF_FontLineSkip(font) : 0;
}

}  // namespace engine::ui
