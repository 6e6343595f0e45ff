/*
 * Packs the data folder into bundle files. For each entry of GameBundles it gathers the asset
 * names, reads the files, writes their archive and notes its SHA-256 in a manifest. The main
 * bundle comes last because it holds the hashes of the others. A failure part of the way leaves
 * the files written so far in place.
 */
#include "content/bundles/BundlePacker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "content/bundles/AssetBundle.h"
#include "content/bundles/BundleManifest.h"

namespace content {
namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BundleError(file.string() + ": cannot be read for a bundle");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check after it also catches late write
    // errors. A file that could not be opened ends up there too.
    out.close();
    if (!out) throw BundleError(file.string() + ": cannot be written");
}

}  // namespace

// The order here becomes the order in the manifest. Dependencies must match names in this table,
// or BundleManifest::Parse refuses the result.
const std::vector<BundleContents>& GameBundles() {
    static const std::vector<BundleContents> bundles = {
        {"levelcommon", {"Configs/LevelConfig.json"}, {}, {}},
        {"levelroad", {}, {"levels"}, {"levelcommon"}},
        {"bikes", {"bikes.json"}, {}, {}},
        {"services", {"QmConfig/configs.json"}, {}, {}},
    };
    return bundles;
}

std::vector<std::string> PackDataFolder(const std::filesystem::path& data, const std::filesystem::path& out) {
    std::filesystem::create_directories(out);
    BundleManifest manifest;
    std::vector<std::string> written;
    for (const BundleContents& contents : GameBundles()) {
        std::vector<std::string> names = contents.files;
        for (const std::string& folder : contents.folders) {
            std::vector<std::string> found;
            for (const auto& entry : std::filesystem::directory_iterator(data / folder)) {
                // Joined with "/" on every platform, since PackAssetBundle refuses names with a
                // backslash.
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    found.push_back(folder + "/" + entry.path().filename().string());
            }
            // A directory is listed in no fixed order; without sorting, the same data could give
            // different archives and hashes.
            std::sort(found.begin(), found.end());
            names.insert(names.end(), found.begin(), found.end());
        }
        std::vector<std::pair<std::string, std::string>> assets;
        assets.reserve(names.size());
        for (const std::string& name : names) assets.emplace_back(name, ReadWhole(data / name));
        const std::string bytes = PackAssetBundle(assets);
        WriteWhole(out / contents.name, bytes);
        // The hash covers the archive exactly as written to the file, not the single assets.
        manifest.bundles.push_back({contents.name, Sha256Hex(bytes), contents.dependencies});
        written.push_back(contents.name);
    }
    WriteWhole(out / kMainBundleName, PackAssetBundle({{kManifestAsset, manifest.ToJson()}}));
    written.emplace_back(kMainBundleName);
    return written;
}

}  // namespace content
