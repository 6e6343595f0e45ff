#pragma once

#include <filesystem>
#include <string_view>

namespace support {

// A folder of the running test's own:
// "<root>/nitroridge-<process id>/<suite>.<test>/scratch[-<tag>]", where the root is
// $TEST_TMPDIR when set, else the system's temporary folder. It starts empty and goes when the
// helper does, unless it is kept.
class ScratchFolder {
public:
    enum class Afterwards { Remove, Keep };

    explicit ScratchFolder(std::string_view tag = {}, Afterwards afterwards = Afterwards::Remove);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // "<root>/nitroridge-<process id>" for this process.
    static std::filesystem::path ProcessRoot();

private:
    std::filesystem::path path_;
    Afterwards afterwards_;
};

// Where the running test writes an artefact for a person to look at (a screenshot):
// "<root>/nitroridge-<process id>/<suite>.<test>/<file name>", kept. The path is printed.
std::filesystem::path ArtefactPath(std::string_view fileName);

}  // namespace support
