#include "engine/ui/Font.h"

#include <cstdlib>

namespace engine::ui {
namespace {
std::filesystem::path chosenPath;
}

std::filesystem::path Font::Path() {
    if (!chosenPath.empty()) return chosenPath;
    if (const char* env = std::getenv(kPathVariable); env && *env) return env;
    return kDefaultPath;
}

void Font::SetPath(std::filesystem::path path) { chosenPath = std::move(path); }
bool Font::Available() { return false; }
TexturePtr Font::RenderLine(std::string_view, int, bool, int) { return nullptr; }
int Font::LineWidth(std::string_view, int, bool) { return 0; }
int Font::LineHeight(int) { return 0; }
void Font::EndFrame() {}

}  // namespace engine::ui
