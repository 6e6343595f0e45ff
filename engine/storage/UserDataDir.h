#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where a game keeps its saves: $XDG_DATA_HOME/<appName> when that is an absolute path, else
// $HOME/.local/share/<appName>, else <current folder>/<appName>-data. Does not create the folder.
std::filesystem::path UserDataDir(std::string_view appName);

}  // namespace engine
