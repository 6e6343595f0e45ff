#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// The bundles the game ships its data in, and what of the data folder goes into each.
struct BundleContents {
    std::string name;
    std::vector<std::string> files;    // paths in the data folder
    std::vector<std::string> folders;  // every .json file directly in these
    std::vector<std::string> dependencies;
};
const std::vector<BundleContents>& GameBundles();

// Packs the data folder into `out`: one bundle per entry of GameBundles and the main bundle with
// their manifest. Returns the names written; throws BundleError naming the missing file.
std::vector<std::string> PackDataFolder(const std::filesystem::path& data, const std::filesystem::path& out);

}  // namespace content
