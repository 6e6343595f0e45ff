#pragma once

// Level files: one JSON document per level, described in data/levels/README.md.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace game {

class LevelObjectKinds;

inline constexpr int kLevelFormat = 1;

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

// Every *.json in the folder, ordered by the first number in the file name (level_2 before
// level_10); names without a number come last, alphabetically. Throws LevelFileError when the
// folder does not exist.
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& folder);

// Highest surface (loops and chains switched off at the start ignored) at x, or NaN where no surface covers x.
float SurfaceHeightAt(const LevelData& level, float x);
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
