#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

// A bundle that cannot be used: says which bundle and why.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One content bundle: a zip archive of named assets (files by their path in the data folder), read
// from memory. Zip for its index: an asset is found and read without reading the others.
class AssetBundle {
public:
    // Largest archive and largest single asset accepted; a bundle past them is refused unread.
    static constexpr std::size_t kMaxBundleBytes = 64u << 20;
    static constexpr std::size_t kMaxAssetBytes = 16u << 20;

    // Throws BundleError naming `origin` when the bytes are no zip archive or hold an unsafe name.
    AssetBundle(std::string name, std::string bytes, const std::string& origin);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    const std::string& name() const { return name_; }
    // Asset names in archive order.
    const std::vector<std::string>& assets() const { return assets_; }
    bool Contains(const std::string& asset) const;
    // The asset's bytes; throws BundleError for a missing, oversized or damaged asset.
    std::string Read(const std::string& asset) const;

private:
    std::string name_;
    std::string origin_;
    std::string bytes_;        // the archive reads from these
    void* archive_ = nullptr;  // zip_t*
    std::vector<std::string> assets_;
};

// An archive of the assets, in the order given (name, bytes); the same input gives the same bytes.
std::string PackAssetBundle(const std::vector<std::pair<std::string, std::string>>& assets);

// SHA-256 of the bytes in lower-case hex.
std::string Sha256Hex(const std::string& bytes);

}  // namespace content
