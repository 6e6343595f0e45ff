// bundlepack DATA OUT: packs the game's data folder into content bundles in OUT (the main bundle
// "Android" with the manifest, and one bundle per part of the data), which `nitroridge --bundles
// OUT` starts on.

#include <cstdio>
#include <exception>
#include <filesystem>

#include "content/bundles/BundlePacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bundlepack DATA OUT\n");
        return 2;
    }
    try {
        for (const std::string& name : content::PackDataFolder(argv[1], argv[2]))
            std::printf("%s\n", (std::filesystem::path(argv[2]) / name).string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bundlepack: %s\n", e.what());
        return 1;
    }
    return 0;
}
