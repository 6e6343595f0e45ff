/*
 * Gives each test folders named after the process and the test, so that tests running side by side
 * do not share files. Scratch folders are emptied on creation and normally removed at the end,
 * while artefacts stay.
 */
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

namespace support {
namespace {

// "Suite.Test", with the slashes of parameterised names made safe for a file name.
std::string TestName() {
    // This is null when no test is running, for example during suite set-up. A name such as
    // "Set/Suite.Case/3" becomes "Set_Suite.Case_3", as a slash would otherwise start a subfolder.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
    for (char& c : name) {
        if (c == '/' || c == ' ') c = '_';
    }
    return name;
}

}  // namespace

std::filesystem::path ScratchFolder::ProcessRoot() {
    const char* runnerFolder = std::getenv("TEST_TMPDIR");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path root =
        runnerFolder && *runnerFolder ? std::filesystem::path(runnerFolder) : std::filesystem::temp_directory_path();
    return root / ("nitroridge-" + std::to_string(::getpid()));
}

ScratchFolder::ScratchFolder(std::string_view tag, Afterwards afterwards) : afterwards_(afterwards) {
    std::string name = "scratch";
    if (!tag.empty()) name += "-" + std::string(tag);
    path_ = ProcessRoot() / TestName() / name;
    // Clears what an earlier helper left under the same name. Two helpers alive in one test
    // therefore need different tags, or the second empties the first one's folder.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    if (afterwards_ == Afterwards::Keep) return;
    // With an error code these calls report failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    // The test's folder and the process folder go once nothing else is in them.
    std::filesystem::remove(path_.parent_path(), ignored);
    std::filesystem::remove(path_.parent_path().parent_path(), ignored);
}

std::filesystem::path ArtefactPath(std::string_view fileName) {
    std::filesystem::path file =
        ScratchFolder::ProcessRoot() / TestName() / std::filesystem::path(std::string(fileName));
    // The file name may itself contain folders, so the parent of the full path is created.
    std::filesystem::create_directories(file.parent_path());
    std::printf("artefact: %s\n", file.c_str());
    return file;
}

}  // namespace support
