/*
 * Unpacks content bundles into a fresh temporary folder and returns an object that deletes the
 * folder when it is destroyed. The bundle manager lives on a short-lived game object: it loads the
 * main page, then each listed bundle, then writes the files out. A BundleError along the way
 * becomes a log line and a null result.
 */
#include "app/BundleData.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "content/bundles/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bundles/ABMgr.h"

namespace app {

using engine::Log;

std::unique_ptr<BundleData> BundleData::Open(const std::filesystem::path& bundles) {
    std::string pattern = (std::filesystem::temp_directory_path() / "nitroridge-bundles-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        Log::Error("bundles: no temporary folder to unpack them into; the game runs on its built-in content");
        return nullptr;
    }
    // Owned from here on: a failed load returns null and this destructor removes the half-filled
    // folder.
    std::unique_ptr<BundleData> data(new BundleData(name.data()));
    engine::GameObject& holder = engine::GameObject::Create("ABMgr");
    auto& manager = holder.AddComponent<game::ABMgr>();
    manager.pagePath = bundles;
    bool loaded = false;
    try {
        manager.LoadMainPage();
        for (const std::string& bundle : manager.allstr) manager.LoadABPage(bundle);
        const int files = manager.WriteDataFolder(data->folder());
        Log::Info(
            Log::Cat("bundles: ", manager.abPageDic.size(), " bundles (", files, " files) from ", bundles.string()));
        loaded = true;
    } catch (const content::BundleError& e) {
        Log::Error(Log::Cat("bundles: ", e.what(), "; the game runs on its built-in content"));
    }
    engine::GameObject::DestroyImmediate(&holder);
    if (!loaded) return nullptr;
    return data;
}

BundleData::~BundleData() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace app
