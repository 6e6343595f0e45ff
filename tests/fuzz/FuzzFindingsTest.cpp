#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "fuzz/FuzzInputs.h"

namespace {

// Every input kept in fuzz/findings/<target>/ once took the game down (a crash, a sanitizer report or
// a hang): the issue's own finds and what the fuzz targets found since. Each is read again through
// the same entry as its target; the test fails as the target would, by crashing.
TEST(FuzzFindingsTest, EveryKeptInputIsReadWithoutAFault) {
    const std::map<std::string, std::function<void(std::string_view)>> targets = {
        {"level", fuzz::LevelFile},   {"bike_config", fuzz::BikeConfig},   {"configuration", fuzz::Configuration},
        {"settings", fuzz::Settings}, {"login_answer", fuzz::LoginAnswer}, {"native_message", fuzz::NativeMessage},
        {"replay", fuzz::ReplayFile},
    };
    const fuzz::Workbench bench;
    const std::filesystem::path findings = std::filesystem::path(NITRO_FUZZ_DIR) / "findings";
    int read = 0;
    for (const auto& folder : std::filesystem::directory_iterator(findings)) {
        auto target = targets.find(folder.path().filename().string());
        ASSERT_NE(target, targets.end()) << "no fuzz target named " << folder.path().filename();
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            SCOPED_TRACE(file.path().string());
            std::ifstream in(file.path(), std::ios::binary);
            const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            target->second(input);
            ++read;
        }
    }
    EXPECT_GT(read, 0);
}

}  // namespace
