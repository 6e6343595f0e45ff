#pragma once

#include <filesystem>
#include <memory>

namespace app {

// The data folder a run starts on when it is given content bundles (--bundles DIR): every bundle of
// the folder's manifest, checked against its SHA-256, unpacked into a temporary folder that goes
// with this object.
class BundleData {
public:
    // Nothing when a bundle is refused; the reason is logged and the game keeps its own data.
    static std::unique_ptr<BundleData> Open(const std::filesystem::path& bundles);
    ~BundleData();
    BundleData(const BundleData&) = delete;
    BundleData& operator=(const BundleData&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    explicit BundleData(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path folder_;
};

}  // namespace app
