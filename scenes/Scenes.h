#pragma once

#include <filesystem>

namespace scenes {

inline constexpr const char* kStartupScene = "Loading";
inline constexpr const char* kFrontEndScene = "MainNew";
inline constexpr const char* kRideScene = "Game";

// Registers the scenes, templates, skies and levels with the engine's resources, reading data
// from dataRoot. Safe to call more than once.
void RegisterContent(const std::filesystem::path& dataRoot);

}  // namespace scenes
