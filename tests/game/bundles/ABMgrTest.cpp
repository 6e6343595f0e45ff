/*
 * Packs four small bundles and a main bundle whose manifest holds their SHA-256 sums, then checks
 * how ABMgr loads them from a scratch folder, from a local HTTP server or from both. The fixture
 * writes the files and points the manager at the folder. Each test then damages or removes files,
 * or sets webPath, before it calls init or a load and reads the results from abPageDic,
 * abPageList, isDone and the captured log. Server and asynchronous tests wait in real time, and
 * the engine must end before the server stops.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include <httplib.h>

#include "content/bundles/AssetBundle.h"
#include "content/bundles/BundleManifest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bundles/ABMgr.h"
#include "services/settings/ServiceSettings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchFolder.h"

namespace {

using game::ABMgr;

// Four small bundles and their main bundle, as files of a folder and as a server's answers.
std::map<std::string, std::string> SmallBundles() {
    const std::map<std::string, std::vector<std::pair<std::string, std::string>>> contents = {
        {"levelcommon", {{"Configs/LevelConfig.json", "{\"catalogue\":1}"}}},
        {"levelroad", {{"levels/level_001.json", "{\"level\":1}"}, {"levels/level_002.json", "{\"level\":2}"}}},
        {"bikes", {{"bikes.json", "[]"}}},
        {"services", {{"QmConfig/configs.json", "{}"}}},
    };
    std::map<std::string, std::string> files;
    content::BundleManifest manifest;
    // The sum is taken over the packed bytes, so each bundle is packed before its manifest entry
    // is made. Only levelroad names a dependency, levelcommon.
    for (const char* name : {"levelcommon", "levelroad", "bikes", "services"}) {
        files[name] = content::PackAssetBundle(contents.at(name));
        manifest.bundles.push_back(
            {name, content::Sha256Hex(files[name]),
             name == std::string("levelroad") ? std::vector<std::string>{"levelcommon"} : std::vector<std::string>{}});
    }
    // Packed last, since it carries the sums of the other four; bytes changed after this no longer
    // match the manifest.
    files[ABMgr::MainABPageName] = content::PackAssetBundle({{ABMgr::ManifestAsset, manifest.ToJson()}});
    return files;
}

class ABMgrTest : public support::EngineFixture {
protected:
    void SetUp() override {
        for (const auto& [name, bytes] : files) Put(name, bytes);
        mgr = &engine::GameObject::Create("ABMgr").AddComponent<ABMgr>();
        // Tests may still change the folder and webPath after this, as long as they do so before
        // init or a load.
        mgr->pagePath = folder.path();
    }
    void TearDown() override {
        // The engine goes first: its HTTP pump holds connections the server would wait on.
        EndEngine();
        // Only tests that called Serve have a thread to join; stop() makes listen_after_bind
        // return, without which join would wait forever.
        if (serverThread.joinable()) {
            server.stop();
            serverThread.join();
        }
    }

    void Put(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Put returns.
        std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
    }

    // A content server on 127.0.0.1: /good/NAME answers the bundle; under /bad/ the bundle "bikes" is
    // another bundle's bytes, "levelroad" is cut in half and "services" comes after the time-out.
    std::string Serve() {
        // Shorter than the 1500 ms that /bad/services sleeps, so that request times out about 500
        // ms before its answer.
        services::ServiceSettings::Current().httpTimeoutMs = 1000;
        // Runs on the server's own threads while the test goes on; it only reads files, which is
        // const.
        server.Get(R"(/(good|bad)/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string kind = req.matches[1], name = req.matches[2];
            if (!files.contains(name)) {
                res.status = 404;
                return;
            }
            std::string body = files.at(name);
            // A well-formed archive under the wrong name: only its sum differs from the one in the
            // manifest for bikes.
            if (kind == "bad" && name == "bikes") body = files.at("services");
            // The response length is that of the shortened body, so the transfer itself succeeds
            // and only the content is wrong.
            if (kind == "bad" && name == "levelroad") body.resize(body.size() / 2);
            if (kind == "bad" && name == "services") std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(body, "application/octet-stream");
        });
        const int port = server.bind_to_any_port("127.0.0.1");
        // Binding comes first so that the port is known here; the loop below holds the test back
        // until the server is running.
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // No slash at the end: tests append "/good" or "/bad", and a bundle is then asked for as
        // base/bad/bikes.
        return "http://127.0.0.1:" + std::to_string(port);
    }

    bool RunReal(const std::function<bool()>& done, double seconds) {
        return support::RunUntilRealTime(engine, done, seconds);
    }

    // Kept unchanged as the reference copy: the server answers from it even when a test has
    // damaged or removed the file in the folder.
    const std::map<std::string, std::string> files = SmallBundles();
    support::ScratchFolder folder;
    ABMgr* mgr = nullptr;
    httplib::Server server;
    std::thread serverThread;
};

TEST_F(ABMgrTest, LoadsABundleWithItsDependenciesOnce) {
    EXPECT_EQ(mgr->LoadABPageRes("levelroad", "levels/level_002.json"), "{\"level\":2}");
    ASSERT_TRUE(mgr->abPageDic.contains("levelcommon"));
    const auto loaded = mgr->abPageDic.at("levelroad");
    // Loaded already: the file is not read again (a broken copy on disk changes nothing now).
    Put("levelroad", "broken");
    mgr->LoadABPage("levelroad");
    EXPECT_EQ(mgr->abPageDic.at("levelroad"), loaded);
    EXPECT_EQ(mgr->LoadABPageAllRes("levelroad").size(), 2u);
    // Only the start-up loads fill the list.
    EXPECT_TRUE(mgr->abPageList.empty());
}

TEST_F(ABMgrTest, ARefusedLocalBundleIsNamedAndTheOthersLoad) {
    engine::LogCapture log;
    Put("bikes", files.at("bikes").substr(0, 40));
    Put("services", "not an archive at all");
    mgr->init();
    Frame();
    // The two left are levelcommon and levelroad; a single refusal is enough to keep isDone false.
    EXPECT_EQ(mgr->abPageList.size(), 2u);
    EXPECT_FALSE(mgr->isDone);
    for (const char* name : {"bikes", "services"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "加载AB包失败: " + (folder / name).string())) << name;
    }
    EXPECT_TRUE(log.Contains("SHA-256"));
    // init logs a refusal and carries on, while a direct load of the same bundle throws.
    EXPECT_THROW(mgr->LoadABPageRes("bikes", "bikes.json"), content::BundleError);
}

TEST_F(ABMgrTest, WithoutItsMainBundleNothingLoads) {
    engine::LogCapture log;
    std::filesystem::remove(folder / ABMgr::MainABPageName);
    mgr->init();
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "主AB包加载失败！"));
    EXPECT_TRUE(mgr->abPageDic.empty());
    // A direct load fails too, although levelroad's own file is still intact in the folder.
    EXPECT_THROW(mgr->LoadABPage("levelroad"), content::BundleError);
}

TEST_F(ABMgrTest, TheServerAddsWhatTheFolderLacksAndBuildsTheCatalogue) {
    const std::string base = Serve();
    std::filesystem::remove(folder / "bikes");
    std::filesystem::remove(folder / "services");
    mgr->webPath = base + "/good";
    int catalogues = 0;
    mgr->buildCatalogue = [&catalogues](ABMgr&) { ++catalogues; };
    mgr->init();
    ASSERT_TRUE(RunReal([&] { return mgr->isDone; }, 8));
    // Two from the folder, two from the server; the folder's are not added again.
    EXPECT_EQ(mgr->abPageList.size(), 4u);
    EXPECT_EQ(mgr->LoadABPageRes("bikes", "bikes.json"), "[]");
    // Stops half a second short of the delay; the further second ends half a second past it, so
    // the catalogue must be built in between, and once.
    Run(ABMgr::kCatalogueDelay - 0.5f);
    EXPECT_EQ(catalogues, 0);
    Run(1);
    EXPECT_EQ(catalogues, 1);
}

TEST_F(ABMgrTest, AServerBundleThatIsWrongCutOrLateIsRefused) {
    engine::LogCapture log;
    const std::string base = Serve();
    for (const char* name : {"levelroad", "bikes", "services"}) std::filesystem::remove(folder / name);
    mgr->webPath = base + "/bad";
    mgr->init();
    // The checks below expect all three refusals to be logged already, so this wait relies on
    // levelcommon being named after the last of them.
    ASSERT_TRUE(RunReal([&] { return log.Contains("levelcommon"); }, 10));
    EXPECT_EQ(mgr->abPageList.size(), 1u);
    EXPECT_FALSE(mgr->isDone);
    for (const char* name : {"levelroad", "bikes", "services"}) {
        EXPECT_FALSE(mgr->abPageDic.contains(name)) << name;
        // For a server bundle the error names the full URL, where a local one gives the file's
        // path.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "加载AB包失败: " + base + "/bad/" + name)) << name;
    }
}

}  // namespace

namespace {

// The asynchronous page load is driven to its end: the main bundle, the dependency, the page, then
// the callback, for two loads at once; a refused bundle keeps the callback back and leaves no empty
// entry behind.
TEST_F(ABMgrTest, AnAsynchronousPageLoadEndsWithItsCallback) {
    int called = 0;
    mgr->LoadABPageAsync("levelroad", [&called] { ++called; });
    // Started before any frame has run, so both loads are under way together and share the main
    // bundle and levelcommon.
    mgr->LoadABPageAsync("levelroad", [&called] { ++called; });
    ASSERT_TRUE(RunReal([&] { return called == 2; }, 5));
    EXPECT_FALSE(mgr->isAnsycLoadMainPage);
    EXPECT_EQ(mgr->LoadABPageRes("levelcommon", "Configs/LevelConfig.json"), "{\"catalogue\":1}");
    // One entry for each call, still in the list after both loads have ended.
    EXPECT_EQ(mgr->ieList.size(), 2u);

    engine::LogCapture log;
    Put("bikes", "damaged");
    // Makes sure no loaded copy can satisfy the request, so the damaged file has to be read;
    // erasing an absent key does nothing.
    mgr->abPageDic.erase("bikes");
    bool bikes = false;
    mgr->LoadABPageAsync("bikes", [&bikes] { bikes = true; });
    ASSERT_TRUE(RunReal([&] { return log.Contains(engine::LogLevel::Error, "加载AB包失败: "); }, 5));
    // Gives a callback that wrongly follows the error a few frames to show itself.
    Frames(3);
    EXPECT_FALSE(bikes);
    EXPECT_FALSE(mgr->abPageDic.contains("bikes"));
}

}  // namespace
