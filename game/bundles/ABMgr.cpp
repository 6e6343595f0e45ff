/*
 * Fills abPageDic with bundles from a folder or a server, after the main bundle has supplied the
 * manifest that the others are checked against. Loading can block (LoadABPage), run as routines
 * with the file read on a worker thread (LoadABPageAsync), or cover the whole manifest at start-up
 * (init). All these paths share abPageDic, where a missing name means not loaded, an empty pointer
 * means still loading, and a set pointer means ready. Only the start-up loads add to abPageList,
 * from which Update derives isDone.
 */
#include "game/bundles/ABMgr.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "services/http/HttpTransfer.h"
#include "services/settings/ServiceSettings.h"

namespace game {

using engine::Log;

ABMgr* ABMgr::instance = nullptr;

namespace {

// The value itself is unused; initialising it is what registers the reset.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&ABMgr::ResetStatics);

// Uses no member state, which lets LoadABFromFileAsync run it on a worker thread. The size is
// checked first, so an oversized file is refused before any of it is held in memory.
std::string ReadBounded(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw content::BundleError(file.string() + ": cannot be read (" + ec.message() + ")");
    if (size > content::AssetBundle::kMaxBundleBytes)
        throw content::BundleError(file.string() + ": larger than " +
                                   std::to_string(content::AssetBundle::kMaxBundleBytes) + " bytes");
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A failed open sets the fail bit without the end-of-file bit. Without this check it would
    // pass as an empty bundle.
    if (!in.eof() && in.fail()) throw content::BundleError(file.string() + ": cannot be read");
    return bytes;
}

// Awaited as a named local (see QmHttpRequest): the routine's frame keeps the transfer alive.
engine::WaitAwaitable Finished(const services::HttpTransfer& transfer) {
    return engine::WaitUntil([t = &transfer] { return t->done(); });
}

// The services' limits, with room for a bundle.
services::ServiceSettings DownloadSettings() {
    services::ServiceSettings s = services::ServiceSettings::Current();
    // Set on a copy, so other users of the settings keep their own limit. It is the same bound
    // that ReadBounded puts on local files.
    s.httpMaxResponseBytes = content::AssetBundle::kMaxBundleBytes;
    return s;
}

}  // namespace

void ABMgr::Awake() { instance = this; }

void ABMgr::OnDestroy() {
    // A newer ABMgr may have taken the pointer in its Awake; destroying the older one must not
    // clear it.
    if (instance == this) instance = nullptr;
}

// The two counts match because the start-up loads append a bundle only when its name is new to
// abPageDic. With 12 bundles in the manifest and one refused, 11 are in the list and isDone stays
// false.
void ABMgr::Update() {
    // Every bundle of the manifest in the list: the start-up loads are done.
    if (!isDone && abManifest && !abManifest->bundles.empty() && abPageList.size() == abManifest->bundles.size())
        isDone = true;
}

std::shared_ptr<content::AssetBundle> ABMgr::Checked(const std::string& name, std::string bytes,
                                                     const std::string& origin) const {
    const content::BundleManifest::Entry* entry = abManifest ? abManifest->Find(name) : nullptr;
    if (!entry) throw content::BundleError(origin + ": the manifest lists no bundle '" + name + "'");
    // The hash covers the raw bytes and is compared before they are moved into an AssetBundle, so
    // a mismatch never gets as far as being opened.
    const std::string hash = content::Sha256Hex(bytes);
    if (hash != entry->sha256)
        throw content::BundleError(origin + ": its SHA-256 is " + hash + ", the manifest's " + entry->sha256 +
                                   " (damaged, truncated or another bundle)");
    return std::make_shared<content::AssetBundle>(name, std::move(bytes), origin);
}

std::shared_ptr<content::AssetBundle> ABMgr::ReadLocal(const std::string& name) const {
    const std::filesystem::path file = pagePath / name;
    return Checked(name, ReadBounded(file), file.string());
}

void ABMgr::TakeMainPage(std::shared_ptr<content::AssetBundle> page) {
    // Parsing comes before the move: page must still be set to be read, and if parsing throws, the
    // previous mainPage, manifest and names stay as they were. The main bundle does not go through
    // Checked, since the hashes are inside it.
    abManifest = content::BundleManifest::Parse(page->Read(ManifestAsset), page->name() + "/" + ManifestAsset);
    mainPage = std::move(page);
    allstr = abManifest->Names();
}

void ABMgr::LoadMainPage() {
    const std::filesystem::path file = pagePath / MainABPageName;
    TakeMainPage(std::make_shared<content::AssetBundle>(MainABPageName, ReadBounded(file), file.string()));
    Log::Info(MainABPageName);
}

// Blocks until the files are read. A name that an asynchronous load has reserved counts as present
// and is not read again, so this can return while that entry is still empty; Loaded then reports
// it.
void ABMgr::LoadABPage(const std::string& bundleName) {
    if (!mainPage) LoadMainPage();
    const content::BundleManifest::Entry* entry = abManifest->Find(bundleName);
    if (!entry) throw content::BundleError((pagePath / bundleName).string() + ": the manifest lists no such bundle");
    // Only the entry's own list is walked, not the dependencies of dependencies, so the manifest
    // has to name every bundle that is needed.
    for (const std::string& dependency : entry->dependencies) {
        if (!abPageDic.contains(dependency)) abPageDic[dependency] = ReadLocal(dependency);
    }
    if (!abPageDic.contains(bundleName)) abPageDic[bundleName] = ReadLocal(bundleName);
}

const content::AssetBundle& ABMgr::Loaded(const std::string& name) const {
    const auto found = abPageDic.find(name);
    if (found == abPageDic.end() || !found->second)
        throw content::BundleError((pagePath / name).string() + ": the bundle is still loading");
    return *found->second;
}

std::string ABMgr::LoadABPageRes(const std::string& bundleName, const std::string& resName) {
    LoadABPage(bundleName);
    return Loaded(bundleName).Read(resName);
}

std::vector<std::pair<std::string, std::string>> ABMgr::LoadABPageAllRes(const std::string& bundleName) {
    LoadABPage(bundleName);
    const content::AssetBundle& bundle = Loaded(bundleName);
    std::vector<std::pair<std::string, std::string>> all;
    for (const std::string& asset : bundle.assets()) all.emplace_back(asset, bundle.Read(asset));
    return all;
}

// Bundles are written in name order. If two contain the same asset name, the later one overwrites
// the file and both writes are counted.
int ABMgr::WriteDataFolder(const std::filesystem::path& folder) const {
    int files = 0;
    for (const auto& [name, bundle] : abPageDic) {
        if (!bundle) continue;  // still loading
        for (const std::string& asset : bundle->assets()) {
            // Asset names are checked relative paths (content::AssetBundle), so they stay inside the folder.
            const std::filesystem::path file = folder / asset;
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            const std::string bytes = bundle->Read(asset);
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.close();
            // Checked after close, so a failed open, a short write and a failed flush all end up
            // here. A folder that could not be created shows up as a failed open.
            if (!out) throw content::BundleError(file.string() + ": cannot be written");
            ++files;
        }
    }
    return files;
}

engine::Routine ABMgr::LoadABFromFileAsync(std::filesystem::path path, std::string name, bool isMainPage) {
    // Reserved before the first wait, so that other loads see the name as taken from the start.
    if (!isMainPage) abPageDic.emplace(name, nullptr);
    const std::filesystem::path file = path / name;
    // The future lives in the routine's frame, which keeps the raw pointer in the wait below
    // valid.
    auto reading = std::make_shared<std::future<std::string>>(std::async(std::launch::async, ReadBounded, file));
    // A zero timeout only polls, so the game thread does not block while the worker reads.
    engine::WaitAwaitable read = engine::WaitUntil(
        [f = reading.get()] { return f->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    co_await read;
    try {
        // Rethrows here whatever ReadBounded threw on the worker, so read errors and hash errors
        // reach the same handler.
        std::string bytes = reading->get();
        if (isMainPage) {
            TakeMainPage(std::make_shared<content::AssetBundle>(name, std::move(bytes), file.string()));
        } else {
            abPageDic[name] = Checked(name, std::move(bytes), file.string());
        }
    } catch (const content::BundleError& e) {
        Log::Error(std::string(isMainPage ? "主AB包加载失败！ " : "加载AB包失败: ") + e.what());
        // Free to be tried again.
        if (const auto entry = abPageDic.find(name); !isMainPage && entry != abPageDic.end() && !entry->second)
            abPageDic.erase(entry);
    }
    // Cleared on success and on failure alike; otherwise a refused main bundle would leave the
    // requests in PageAsync waiting for good.
    if (isMainPage) isAnsycLoadMainPage = false;
}

void ABMgr::LoadABPageAsync(const std::string& pageName, std::function<void()> callback) {
    ieList.push_back(StartCoroutine(PageAsync(pageName, std::move(callback))));
}

// The parameters are taken by value because the routine outlives the call that started it.
engine::Routine ABMgr::PageAsync(std::string pageName, std::function<void()> callback) {
    if (!mainPage && !isAnsycLoadMainPage) {
        // Set before the routine starts, so a second request in the meantime waits for this read
        // instead of starting another.
        isAnsycLoadMainPage = true;
        StartCoroutine(LoadABFromFileAsync(pagePath, MainABPageName, true));
    }
    // The dependencies are the manifest's.
    engine::WaitAwaitable mainLoaded = engine::WaitUntil([this] { return mainPage || !isAnsycLoadMainPage; });
    co_await mainLoaded;
    // The wait also ends when the main bundle was refused, in which case there may be no manifest
    // at all.
    const content::BundleManifest::Entry* entry = abManifest ? abManifest->Find(pageName) : nullptr;
    if (!entry) {
        Log::Error("加载AB包失败: " + (pagePath / pageName).string() + " (the manifest lists no such bundle)");
        co_return;
    }
    // Copied before the next wait: a server load can replace abManifest meanwhile and leave entry
    // dangling.
    std::vector<std::string> names = entry->dependencies;
    names.push_back(pageName);
    for (const std::string& name : names) {
        if (abPageDic.contains(name)) continue;
        StartCoroutine(LoadABFromFileAsync(pagePath, name, false));
        // Starts at most one read per frame instead of all of them at once.
        engine::WaitAwaitable step = engine::NextFrame();
        co_await step;
    }
    // Each is there, or was refused (its entry gone).
    engine::WaitAwaitable settled = engine::WaitUntil([this, names] {
        return std::all_of(names.begin(), names.end(), [this](const std::string& n) {
            const auto found = abPageDic.find(n);
            return found == abPageDic.end() || found->second;
        });
    });
    // This also covers bundles that another request is already loading, as those were skipped
    // above but are still in names.
    co_await settled;
    for (const std::string& name : names) {
        if (!abPageDic.contains(name)) co_return;
    }
    if (callback) callback();
}

void ABMgr::init(const std::function<void()>& /*callback: never called*/) {
    Log::Info("不是web，直接return");
    Log::Info(MainABPageName);
    StartCoroutine(LocalLoad());
    StartCoroutine(ServerLoad());
}

engine::Routine ABMgr::LocalLoad() {
    const std::filesystem::path main = pagePath / MainABPageName;
    Log::Info("uri:" + main.string());
    try {
        LoadMainPage();
    } catch (const content::BundleError& e) {
        Log::Error(std::string("主AB包加载失败！") + " " + e.what());
        co_return;
    }
    // There is no wait inside this loop, so allstr cannot be replaced while it is being walked. A
    // refused bundle is logged and the rest still load.
    for (const std::string& name : allstr) {
        if (abPageDic.contains(name)) continue;
        try {
            std::shared_ptr<content::AssetBundle> bundle = ReadLocal(name);
            abPageDic[name] = bundle;
            abPageList.push_back(bundle);
        } catch (const content::BundleError& e) {
            Log::Error("加载AB包失败: " + (pagePath / name).string() + " (" + e.what() + ")");
        }
    }
}

engine::Routine ABMgr::ServerLoad() {
    // Without a server address the routine ends here, before the catalogue step at its end.
    if (webPath.empty()) co_return;
    const services::ServiceSettings settings = DownloadSettings();
    const std::string mainUrl = webPath + "/" + MainABPageName;
    Log::Info("uri:" + mainUrl);
    {
        std::shared_ptr<services::HttpTransfer> transfer = services::HttpTransfer::Start(mainUrl, nullptr, settings);
        engine::WaitAwaitable finished = Finished(*transfer);
        co_await finished;
        try {
            if (!transfer->succeeded()) throw content::BundleError(mainUrl + ": " + transfer->error());
            // Replaces the manifest taken from the folder; bundles already in abPageDic stay, and
            // the downloads below are checked against the new one.
            TakeMainPage(std::make_shared<content::AssetBundle>(MainABPageName, transfer->body(), mainUrl));
        } catch (const content::BundleError& e) {
            Log::Error(std::string("主AB包加载失败！") + " " + e.what());
            co_return;
        }
    }
    // A copy, because allstr may be reassigned by another main bundle load during the waits in the
    // loop.
    const std::vector<std::string> names = allstr;
    for (const std::string& name : names) {
        const std::string url = webPath + "/" + name;
        std::shared_ptr<services::HttpTransfer> transfer = services::HttpTransfer::Start(url, nullptr, settings);
        engine::WaitAwaitable finished = Finished(*transfer);
        co_await finished;
        try {
            if (!transfer->succeeded()) throw content::BundleError(url + ": " + transfer->error());
            std::shared_ptr<content::AssetBundle> bundle = Checked(name, transfer->body(), url);
            // One the folder already gave is dropped.
            if (abPageDic.contains(name)) continue;
            abPageDic[name] = bundle;
            abPageList.push_back(bundle);
            Log::Info(name + "--" + webPath);
        } catch (const content::BundleError& e) {
            Log::Error("加载AB包失败: " + url + " (" + e.what() + ")");
        }
    }
    // It may have come from the folder or from the server; either will do.
    if (!abPageDic.contains("levelcommon")) {
        Log::Info("levelcommon 不存在");
        co_return;
    }
    Log::Info("levelcommon");
    // The callback is looked up when the delay has passed, so it can still be set until then.
    Invoke("BuildCatalogue", kCatalogueDelay, [this] {
        if (buildCatalogue) buildCatalogue(*this);
    });
}

}  // namespace game
