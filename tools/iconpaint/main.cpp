// iconpaint OUT SIZE...: writes the game's icon, drawn by its own art, as OUT/nitroridge-SIZE.png for
// each size (the desktop entry's icons).

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "game/art/GameIcon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: iconpaint OUT SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        const int size = std::stoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "iconpaint: a size from 16 to 1024, not %s\n", argv[i]);
            return 2;
        }
        if (!engine::SavePng(game::PaintGameIcon(size), out / ("nitroridge-" + std::to_string(size) + ".png")))
            return 1;
    }
    return 0;
}
