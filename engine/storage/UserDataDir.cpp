#include "engine/storage/UserDataDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

std::filesystem::path UserDataDir(std::string_view appName) {
    namespace fs = std::filesystem;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        fs::path base(xdg);
        if (base.is_absolute()) return base / appName;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / appName;
    }
    // Made absolute now so a later change of folder does not move the saves.
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return (ec ? fs::path(".") : here) / (std::string(appName) + "-data");
}

}  // namespace engine
