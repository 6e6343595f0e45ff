#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/bundles/AssetBundle.h"
#include "content/bundles/BundleManifest.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

// Loads the game's content bundles: the main bundle "Android", whose manifest lists the content
// bundles with their SHA-256 and dependencies, and the bundles themselves, from the read-only data
// folder (`pagePath`) or from a content server (`webPath`, over the services' HTTP client). A bundle
// is used only after its bytes match the manifest's hash; one that fails (missing, truncated, not an
// archive, another hash) is refused with its reason, and the game goes on with what it has.
class ABMgr : public engine::Component {
public:
    static constexpr const char* MainABPageName = content::kMainBundleName;
    static constexpr const char* ManifestAsset = content::kManifestAsset;
    // s between the server load's end and the catalogue being built.
    static constexpr float kCatalogueDelay = 5;

    static ABMgr* instance;

    std::shared_ptr<content::AssetBundle> mainPage;
    std::optional<content::BundleManifest> abManifest;
    std::string webPath;
    std::filesystem::path pagePath;
    // Loaded bundles by name.
    std::map<std::string, std::shared_ptr<content::AssetBundle>> abPageDic;
    // Bundles the start-up loads added, in load order.
    std::vector<std::shared_ptr<content::AssetBundle>> abPageList;
    bool isDone = false;
    std::vector<std::string> allstr;
    bool isAnsycLoadMainPage = false;
    // Routines started by LoadABPageAsync; the engine drives them every frame.
    std::vector<engine::RoutineId> ieList;
    // Builds the level catalogue once the server load has ended with "levelcommon".
    std::function<void(ABMgr&)> buildCatalogue;

    // The local load, then the server load, as routines on this object.
    void init(const std::function<void()>& callback = {});
    // The main bundle and its manifest from `pagePath`. Throws content::BundleError.
    void LoadMainPage();
    // The bundle and every dependency, from `pagePath`, each once. Throws content::BundleError.
    void LoadABPage(const std::string& bundleName);
    // LoadABPage, then the named asset's bytes. Throws content::BundleError.
    std::string LoadABPageRes(const std::string& bundleName, const std::string& resName);
    // LoadABPage, then every asset of the bundle (name, bytes).
    std::vector<std::pair<std::string, std::string>> LoadABPageAllRes(const std::string& bundleName);

    // One bundle from the folder `path`, read on a worker thread: an empty entry holds its place in
    // abPageDic meanwhile (so no second load starts), and goes again if the bundle is refused.
    engine::Routine LoadABFromFileAsync(std::filesystem::path path, std::string name, bool isMainPage);
    // LoadABPage without waiting: the main bundle, the dependencies and the bundle load as routines,
    // and `callback` runs once all of them are there (not when one is refused, which is logged).
    void LoadABPageAsync(const std::string& pageName, std::function<void()> callback);

    // Every asset of the loaded bundles written under `folder` by its name: the data folder the game
    // starts on. Returns the number of files; throws content::BundleError.
    int WriteDataFolder(const std::filesystem::path& folder) const;

    static void ResetStatics() { instance = nullptr; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeMainPage(std::shared_ptr<content::AssetBundle> page);
    // The bundle's bytes from the folder, checked against the manifest. Throws content::BundleError.
    std::shared_ptr<content::AssetBundle> ReadLocal(const std::string& name) const;
    std::shared_ptr<content::AssetBundle> Checked(const std::string& name, std::string bytes,
                                                  const std::string& origin) const;
    engine::Routine LocalLoad();
    engine::Routine ServerLoad();
    engine::Routine PageAsync(std::string pageName, std::function<void()> callback);
    // The loaded bundle of that name; throws content::BundleError for one still loading.
    const content::AssetBundle& Loaded(const std::string& name) const;
};

}  // namespace game
