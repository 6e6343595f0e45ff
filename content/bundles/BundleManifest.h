#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The main bundle's file name, and the name of the manifest inside it.
inline constexpr const char* kMainBundleName = "Android";
inline constexpr const char* kManifestAsset = "AssetBundleManifest";

// The main bundle's "AssetBundleManifest": every content bundle with its SHA-256 and the bundles
// it depends on, in load order.
struct BundleManifest {
    struct Entry {
        std::string name;
        std::string sha256;  // lower-case hex of the bundle file
        std::vector<std::string> dependencies;
    };
    std::vector<Entry> bundles;

    const Entry* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Throws BundleError naming `origin`, the place and the reason for a bad manifest: no JSON, a
    // missing field, a bundle name that is no plain file name, a dependency the manifest lacks.
    static BundleManifest Parse(std::string_view text, const std::string& origin);
    std::string ToJson() const;
};

// Bundle names are file names in the bundle folder or under the server's address.
bool PlainBundleName(std::string_view name);

}  // namespace content
