#pragma once

// Level files: one JSON document per level, described in data/levels/README.md.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace game {

class LevelObjectKinds;

inline constexpr int kLevelFormat = 1;

// Limits that keep a hostile or broken file from taking the game down, far above what real levels
// use (the generated ones stay within 2 km, 1,100 points per chain, 50 objects and 40 KB).
inline constexpr float kMaxLevelCoordinate = 100'000;       // m from the origin, on every axis
inline constexpr std::size_t kMaxLevelFileBytes = 4 << 20;  // 4 MiB
inline constexpr std::size_t kMaxChainPoints = 10'000;      // per ground chain
inline constexpr std::size_t kMaxGroundChains = 1'000;
inline constexpr std::size_t kMaxLevelObjects = 2'000;
inline constexpr std::size_t kMaxPathPoints = 1'000;  // per list of way points (flyover, paths)
inline constexpr float kMaxRotation = 360;            // degrees either way
inline constexpr int kMaxLevelNumber = 9'999;

// The rider unit type of the level; the numbers are the unit type ids.
enum class TerrainType : int { Ordinary = 0, Sand = 1, Snow = 2 };

std::string_view TerrainTypeName(TerrainType terrain);

// A ground outline. A surface runs left to right and is filled down to `depth` metres below its
// lowest point; a loop is a closed outline such as a floating platform.
// A chain with a group keeps its collider on a child of "Ground" named after the group, so that
// track switches can turn the group's colliders on and off; `active` is its state at the start.
struct GroundChain {
    std::vector<engine::Vec2> points;
    bool loop = false;
    float depth = 20;
    std::string group;  // empty: the level's fixed ground
    bool active = true;
};

struct PlacedObject {
    std::string kind;
    std::string name;
    engine::Vec3 position;
    float rotation = 0;  // degrees, counter-clockwise
    nlohmann::json settings = nlohmann::json::object();
    std::string place;  // JSON pointer of the object in its file, e.g. "/objects/3"
};

struct LevelData {
    std::string path;
    int format = kLevelFormat;
    std::string name;
    TerrainType terrain = TerrainType::Ordinary;
    engine::Vec2 spawn;  // BikeSpawnPosition
    std::vector<GroundChain> ground;
    std::vector<PlacedObject> objects;
    std::vector<engine::Vec3> flyover;
};

// Names joined by ", ", as the reasons list what a field or a setting may be.
template <typename Words>
std::string JoinWords(const Words& words) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += ", ";
        out += w;
    }
    return out;
}

// what() is "<path>: at <place>: <reason>". The place is a JSON pointer ("/ground/0/points/4"),
// "line L, column C" for a syntax error, or "file" when the file cannot be read.
class LevelFileError : public std::runtime_error {
public:
    LevelFileError(std::string path, std::string place, std::string reason);

    const std::string& path() const { return path_; }
    const std::string& place() const { return place_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string place_;
    std::string reason_;
};

// `path` only names the level in errors. Throws LevelFileError.
LevelData ParseLevel(const nlohmann::json& document, const std::string& path, const LevelObjectKinds& kinds);
LevelData ParseLevelText(std::string_view text, const std::string& path, const LevelObjectKinds& kinds);
LevelData LoadLevelFile(const std::filesystem::path& file, const LevelObjectKinds& kinds);

// Level N is the file numbered N: the first number in its name ("level_007.json" is level 7).
// None for a name without one, or with 0 or a number past kMaxLevelNumber.
std::optional<int> LevelNumberOf(std::string_view fileName);

// The level files of a folder by number. A *.json without a level number, and every file of a number
// that two files claim, is left out and named in `problems` ("<path>: at name: <reason>"), so that a
// stray file never moves another level.
struct LevelFolder {
    std::map<int, std::filesystem::path> levels;
    std::vector<std::string> problems;
};
// Throws LevelFileError when the folder does not exist.
LevelFolder ReadLevelFolder(const std::filesystem::path& folder);
// The levels of ReadLevelFolder, in number order.
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& folder);

// Highest surface (loops and chains switched off at the start ignored) at x, or NaN where no surface covers x.
float SurfaceHeightAt(const LevelData& level, float x);
// The height at x on a chain's points, from `past`, the first point at or past x: on the segment
// that ends there, or that point's own where it is the first.
float HeightBefore(const std::vector<engine::Vec2>& points, std::vector<engine::Vec2>::const_iterator past, float x);
// Distance from the leftmost to the rightmost ground point.
float LevelLength(const LevelData& level);
// Some ground chain carries this group name.
bool HasGroundGroup(const LevelData& level, std::string_view group);
// The first placed object of that name, or nullptr.
const PlacedObject* FindPlacedObject(const LevelData& level, std::string_view name);

// Shared by the loader and the object kinds so their messages read alike.
namespace levelfile {
// What was found where something else was expected: "\"12\"", "7.5", "null", "an array".
std::string Describe(const nlohmann::json& value);
// Shortest form: 0.2, 5, -12.75.
std::string FormatNumber(double value);
// One JSON pointer token, escaped ("a/b" -> "a~1b").
std::string PointerToken(std::string_view key);
}  // namespace levelfile

}  // namespace game
