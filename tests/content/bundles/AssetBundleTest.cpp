/*
 * Packs small bundles in memory, opens them again and checks that assets and manifest entries come
 * back unchanged. Bad input must be refused with a BundleError whose text says why. The refusal
 * checks run their call through ErrorOf and search the text it returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/bundles/AssetBundle.h"
#include "content/bundles/BundleManifest.h"

namespace {

using content::AssetBundle;
using content::BundleError;
using content::BundleManifest;

// Gives the message of the BundleError that make throws, or an empty string if it throws nothing,
// so a refusal that did not happen fails the caller's search. Other exception types pass through
// and fail the test.
std::string ErrorOf(auto&& make) {
    try {
        make();
    } catch (const BundleError& e) {
        return e.what();
    }
    return "";
}

TEST(AssetBundleTest, PackedAssetsReadBackByName) {
    const std::string bytes = content::PackAssetBundle({{"levels/level_001.json", "{\"a\":1}"}, {"bikes.json", "[]"}});
    // Packed twice, the same file: its hash can stand in a manifest.
    EXPECT_EQ(content::PackAssetBundle({{"levels/level_001.json", "{\"a\":1}"}, {"bikes.json", "[]"}}), bytes);
    const AssetBundle bundle("levelroad", bytes, "levelroad");
    EXPECT_EQ(bundle.assets(), (std::vector<std::string>{"levels/level_001.json", "bikes.json"}));
    EXPECT_EQ(bundle.Read("bikes.json"), "[]");
    EXPECT_NE(ErrorOf([&] { bundle.Read("nope.json"); }).find("'nope.json' is missing"), std::string::npos);
}

TEST(AssetBundleTest, WhatIsNoSafeArchiveIsRefused) {
    const std::string good = content::PackAssetBundle({{"a.json", std::string(5000, 'x')}});
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {
        {"", "not a bundle"},
        {"{\"levels\": []}", "not a bundle"},
        {good.substr(0, good.size() / 2), "not a bundle"},
    };
    for (const auto& c : cases) {
        // The bundle name and the third argument differ here on purpose: messages must begin with
        // the latter, which tells the reader which file is bad.
        const std::string message = ErrorOf([&] { AssetBundle("b", c.bytes, "dir/b"); });
        EXPECT_NE(message.find(std::string("dir/b: ") + c.says), std::string::npos)
            << c.bytes.size() << ": " << message;
    }
    // A step to the parent, an absolute path, an empty part and a "." part. All are refused while
    // packing, before any bundle holds them.
    for (const char* name : {"../escape.json", "/etc/passwd", "a//b", "levels/./x"}) {
        EXPECT_NE(ErrorOf([&] {
                      content::PackAssetBundle({{name, "x"}});
                  }).find("no safe relative path"),
                  std::string::npos)
            << name;
    }
}

TEST(BundleManifestTest, ReadsWhatItWritesAndRefusesBadEntries) {
    // Sixty-four lower-case hex digits, the form Parse demands. It is the hash of nothing in
    // particular, since only its form matters here.
    const std::string hash(64, 'a');
    BundleManifest m;
    // A dependency must itself be listed in the manifest, so levelcommon has to be present for
    // levelroad to be accepted.
    m.bundles = {{"levelcommon", hash, {}}, {"levelroad", hash, {"levelcommon"}}};
    const BundleManifest back = BundleManifest::Parse(m.ToJson(), "Android");
    EXPECT_EQ(back.Names(), m.Names());
    EXPECT_EQ(back.Find("levelroad")->dependencies, std::vector<std::string>{"levelcommon"});

    // The well-formed hash in quotes, spliced into rows that test something else, so that the
    // name, the dependency or the duplicate is what gets refused.
    const std::string h = "\"" + hash + "\"";
    const struct {
        std::string json;
        const char* says;
    } cases[] = {
        {"[]", "no JSON object"},
        {R"({"bundles":[{"name":"a"}]})", "needs a text \"name\" and \"sha256\""},
        {R"({"bundles":[{"name":"../x","sha256":)" + h + "}]}", "no plain bundle name"},
        {R"({"bundles":[{"name":"a","sha256":"ABC"}]})", "64 lower-case hex"},
        {R"({"bundles":[{"name":"a","sha256":)" + h + R"(,"dependencies":["b"]}]})", "which the manifest lacks"},
        {R"({"bundles":[{"name":"a","sha256":)" + h + R"(},{"name":"a","sha256":)" + h + "}]}", "listed twice"},
    };
    for (const auto& c : cases) {
        const std::string message = ErrorOf([&] { BundleManifest::Parse(c.json, "Android"); });
        EXPECT_NE(message.find(c.says), std::string::npos) << c.json << " -> " << message;
    }
}

}  // namespace
