/*
 * Installs the built tree into a scratch prefix, rides level 1 with the installed program and then
 * inspects the files laid down beside it. The steps depend on each other: the ride needs the
 * install to have succeeded, and its error text shows which data folder was used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/Image.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `make install` into a prefix of its own: the installed game rides on the data it was installed
// with (not the build tree's), and the desktop finds its entry, metadata and icons.
TEST(InstallTest, TheInstalledGameRidesOnItsInstalledData) {
    support::ScratchFolder scratch;
    const fs::path prefix = scratch / "prefix";
    // cmake --install only copies what is already built, so the build tree must be complete.
    // Errors follow standard output into the log, which is printed if the install fails.
    const std::string install = "cmake --install " + std::string(NITRO_TEST_BINARY_DIR) + " --prefix " +
                                prefix.string() + " >" + (scratch / "install.log").string() + " 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << ReadText(scratch / "install.log");

    const fs::path out = scratch / "out.txt", err = scratch / "err.txt";
    // The two streams are kept apart because the summary must open the one, while the line naming
    // the levels folder is looked for in the other.
    const std::string ride = (prefix / "bin" / "nitroridge").string() + " --headless --autopilot --level 1 >" +
                             out.string() + " 2>" + err.string();
    ASSERT_EQ(std::system(ride.c_str()), 0) << ReadText(err);
    // Searching backwards from position 0 can only match at the very start, so 0 means the output
    // begins with this text.
    EXPECT_EQ(ReadText(out).rfind("ride: level=1 result=finished ", 0), 0u) << ReadText(out);
    const fs::path data = prefix / "share" / "nitroridge" / "data";
    EXPECT_NE(ReadText(err).find("levels: 100 found in " + (data / "levels").string()), std::string::npos)
        << ReadText(err);

    const std::string entry = ReadText(prefix / "share/applications/org.nitroridge.Nitroridge.desktop");
    // The newlines on both sides demand the whole line; an Exec with arguments added would not
    // match.
    EXPECT_NE(entry.find("\nExec=nitroridge\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=org.nitroridge.Nitroridge\n"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/metainfo/org.nitroridge.Nitroridge.metainfo.xml"));
    for (int size : {48, 128, 256}) {
        // Icons lie in folders named by size, such as 48x48, and each picture must really have
        // that size.
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const auto icon =
            engine::LoadPng(prefix / "share/icons/hicolor" / folder / "apps/org.nitroridge.Nitroridge.png");
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
        // A rounded square: clear corners, an opaque middle.
        EXPECT_EQ(icon->Pixel(0, 0)[3], 0) << size;
        EXPECT_EQ(icon->Pixel(size / 2, size / 2)[3], 255) << size;
    }
}

}  // namespace
