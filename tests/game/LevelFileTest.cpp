#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"
#include "tests/support/ScratchFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Decorations plus a kind that reads every other type of setting.
LevelObjectKinds TestKinds() {
    LevelObjectKinds kinds;
    RegisterDecorationKind(kinds);
    kinds.Register("probe", [](const SettingsReader& s) {
        s.Int("count", 1, 0, 5);
        s.Bool("on", false);
        s.Points("path", 2);
    });
    return kinds;
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A fresh folder per test.
class LevelFileDir : public ::testing::Test {
protected:
    support::ScratchFolder scratch_;
    const fs::path dir_ = scratch_.path();
};

// A valid level with `extra` added to its top-level fields.
std::string Level(const std::string& extra = "", const std::string& spawn = "[1, 2]",
                  const std::string& ground = R"([{"points": [[0, 0], [10, 0]]}])") {
    return R"({"format": 1, "name": "T", "terrain": "sand", "spawn": )" + spawn + R"(, "ground": )" + ground +
           (extra.empty() ? "" : ", " + extra) + "}";
}

std::string WithObject(const std::string& object) { return Level(R"("objects": [)" + object + "]"); }

struct BadLevel {
    const char* label;
    std::optional<std::string> text;  // none: the file does not exist
    std::string place;
    std::string reason;  // the start of the reason
};

void PrintTo(const BadLevel& c, std::ostream* out) { *out << c.label; }

class LevelFileBadInput : public LevelFileDir, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(LevelFileBadInput, ReportsPathPlaceAndReason) {
    const BadLevel& c = GetParam();
    const fs::path file = dir_ / "level_1.json";
    if (c.text) WriteFile(file, *c.text);
    const LevelObjectKinds kinds = TestKinds();
    try {
        LoadLevelFile(file, kinds);
        FAIL() << "loaded without error";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.path(), file.string());
        EXPECT_EQ(e.place(), c.place);
        EXPECT_EQ(e.reason().rfind(c.reason, 0), 0u) << e.reason();
        EXPECT_EQ(std::string(e.what()), file.string() + ": at " + c.place + ": " + e.reason());
    }
}

const BadLevel kBadLevels[] = {
    {"WrongFormat", R"({"format": 2, "name": "T"})", "/format", "unsupported format 2; this game reads format 1"},
    {"MissingName", R"({"format": 1, "terrain": "sand", "spawn": [1, 2], "ground": [{"points": [[0, 0], [10, 0]]}]})",
     "/name", "required field is missing"},
    {"BadTerrain", R"({"format": 1, "name": "T", "terrain": "mud"})", "/terrain",
     "unknown terrain 'mud' (allowed: ordinary, sand, snow)"},
    {"SpawnBelowGround", Level("", "[5, -1]"), "/spawn", "spawn (5, -1) is not above the ground (surface height 0"},
    {"SpawnBeyondGround", Level("", "[12, 3]"), "/spawn", "spawn (12, 3) is not above any ground surface"},
    {"PointsNotIncreasing", Level("", "[1, 2]", R"([{"points": [[0, 0], [5, 1], [5, 2]]}])"), "/ground/0/points/2",
     "x must increase along a surface: 5 follows 5"},
    {"TooFewPoints", Level("", "[0, 2]", R"([{"points": [[0, 0]]}])"), "/ground/0/points",
     "a surface needs at least 2 points, got 1"},
    {"LoopRepeatsFirstPoint",
     Level("", "[1, 2]",
           R"([{"points": [[0, 0], [10, 0]]}, {"loop": true, "points": [[0, 5], [2, 5], [1, 6], [0, 5]]}])"),
     "/ground/1/points/3", "repeats the first point"},
    {"CoordinateNotANumber", Level("", "[1, 2]", R"([{"points": [[0, 0], [10, "0"]]}])"), "/ground/0/points/1/1",
     R"(expected a number, got "0")"},
    {"NumberOverflow", R"({"format": 1e999})", "line 1, column 12", "number too large: 1e999"},
    {"UnknownTopLevelField", Level(R"("spwan": [0, 0])"), "/spwan", "unknown field 'spwan' (known: format, name,"},
    {"UnknownObjectKind", WithObject(R"({"kind": "ufo", "position": [1, 1]})"), "/objects/0/kind",
     "unknown object kind 'ufo' (known: decoration, probe)"},
    {"ObjectPositionSize", WithObject(R"({"kind": "decoration", "position": [1, 1, 1, 1]})"), "/objects/0/position",
     "expected [x, y] or [x, y, z], got an array of 4"},
    {"DecorationBadShape", WithObject(R"({"kind": "decoration", "position": [1, 1], "settings": {"shape": "cloud"}})"),
     "/objects/0/settings/shape", "unknown value 'cloud' (allowed: tree, rock, bush, flag, sign)"},
    {"DecorationScaleOutOfRange",
     WithObject(
         R"({"kind": "decoration", "position": [1, 1]}, {"kind": "decoration", "position": [2, 1], "settings": {"scale": 7}})"),
     "/objects/1/settings/scale", "must be between 0.2 and 5, got 7"},
    {"DecorationUnknownSetting",
     WithObject(R"({"kind": "decoration", "position": [1, 1], "settings": {"colour": "red"}})"),
     "/objects/0/settings/colour", "unknown setting 'colour' for kind 'decoration' (known: scale, shape)"},
    {"SettingNotWhole",
     WithObject(R"({"kind": "probe", "position": [1, 1], "settings": {"count": 2.5, "path": [[0, 0], [1, 1]]}})"),
     "/objects/0/settings/count", "expected a whole number, got 2.5"},
    {"SettingNotBool",
     WithObject(R"({"kind": "probe", "position": [1, 1], "settings": {"on": "yes", "path": [[0, 0], [1, 1]]}})"),
     "/objects/0/settings/on", R"(expected true or false, got "yes")"},
    {"SettingTooFewPoints", WithObject(R"({"kind": "probe", "position": [1, 1], "settings": {"path": [[0, 0]]}})"),
     "/objects/0/settings/path", "needs at least 2 points, got 1"},
    {"SettingBadPoint",
     WithObject(R"({"kind": "probe", "position": [1, 1], "settings": {"path": [[0, 0], [null, 1]]}})"),
     "/objects/0/settings/path/1/0", "expected a finite number, got null"},
    {"FlyoverTooShort", Level(R"("flyover": [[0, 0, -10]])"), "/flyover", "needs at least 2 way points, got 1"},
    {"SyntaxError", std::string("{\n  \"format\": 1,\n  \"name\" \"x\"\n}"), "line 3, column 12",
     "syntax error while parsing object separator"},
    {"MissingFile", std::nullopt, "file", "no such file"},
};

INSTANTIATE_TEST_SUITE_P(LevelFile, LevelFileBadInput, ::testing::ValuesIn(kBadLevels),
                         [](const auto& test) { return std::string(test.param.label); });

TEST(LevelFileParse, MinimalLevelGivesItsData) {
    const std::string text = R"({
      "format": 1, "name": "Two Hills", "terrain": "snow", "spawn": [2, 4],
      "ground": [
        {"points": [[15, 3], [30, 3]], "depth": 5},
        {"points": [[0, 0], [10, 2], [20, 0]]},
        {"loop": true, "points": [[4, 8], [8, 8], [6, 9]]}
      ],
      "objects": [
        {"kind": "decoration", "position": [3, 0.6]},
        {"kind": "decoration", "name": "big rock", "position": [12, 1.6, -2], "rotation": 15,
         "settings": {"shape": "rock", "scale": 2.5}}
      ],
      "flyover": [[0, 5, -20], [30, 5, -20]]
    })";
    const LevelData level = ParseLevelText(text, "two_hills.json", TestKinds());

    EXPECT_EQ(level.path, "two_hills.json");
    EXPECT_EQ(level.format, 1);
    EXPECT_EQ(level.name, "Two Hills");
    EXPECT_EQ(level.terrain, TerrainType::Snow);
    EXPECT_EQ(level.spawn, engine::Vec2(2, 4));
    ASSERT_EQ(level.ground.size(), 3u);
    EXPECT_EQ(level.ground[1].points.size(), 3u);
    EXPECT_FALSE(level.ground[1].loop);
    EXPECT_EQ(level.ground[0].depth, 5);
    EXPECT_EQ(level.ground[1].depth, 20);
    EXPECT_TRUE(level.ground[2].loop);

    ASSERT_EQ(level.objects.size(), 2u);
    const PlacedObject& plain = level.objects[0];
    EXPECT_EQ(plain.kind, "decoration");
    EXPECT_EQ(plain.name, "");
    EXPECT_EQ(plain.position, engine::Vec3(3, 0.6f, 0));
    EXPECT_EQ(plain.rotation, 0);
    EXPECT_EQ(plain.settings, nlohmann::json::object());
    EXPECT_EQ(plain.place, "/objects/0");
    const PlacedObject& rock = level.objects[1];
    EXPECT_EQ(rock.name, "big rock");
    EXPECT_EQ(rock.position, engine::Vec3(12, 1.6f, -2));
    EXPECT_EQ(rock.rotation, 15);
    EXPECT_EQ(rock.place, "/objects/1");
    const DecorationSettings settings = ReadDecorationSettings(SettingsReader(rock));
    EXPECT_EQ(settings.shape, "rock");
    EXPECT_EQ(settings.scale, 2.5f);

    EXPECT_EQ(level.flyover, (std::vector<engine::Vec3>{{0, 5, -20}, {30, 5, -20}}));

    // Where surfaces overlap the higher one counts; the floating loop never does.
    EXPECT_FLOAT_EQ(SurfaceHeightAt(level, 5), 1);
    EXPECT_FLOAT_EQ(SurfaceHeightAt(level, 18), 3);
    EXPECT_TRUE(std::isnan(SurfaceHeightAt(level, 31)));
    EXPECT_FLOAT_EQ(LevelLength(level), 30);
}

TEST(LevelFileKinds, BuilderMayComeLater) {
    LevelObjectKinds kinds;
    RegisterDecorationKind(kinds);
    EXPECT_TRUE(kinds.Has("decoration"));
    EXPECT_FALSE(kinds.Has("ufo"));
    EXPECT_EQ(kinds.FindBuilder("decoration"), nullptr);

    RegisterDecorationKind(kinds, [](engine::GameObject&, const PlacedObject&) {});
    ASSERT_NE(kinds.FindBuilder("decoration"), nullptr);
    EXPECT_EQ(kinds.Kinds(), std::vector<std::string>{"decoration"});
}

TEST_F(LevelFileDir, ListsLevelsInNumberOrder) {
    for (const char* name : {"other.json", "level_10.json", "README.md", "alpha.json", "level_2.json", "notes.txt"}) {
        WriteFile(dir_ / name, "{}");
    }
    fs::create_directories(dir_ / "level_3.json");  // a folder, not a level

    std::vector<std::string> names;
    for (const fs::path& p : ListLevelFiles(dir_)) names.push_back(p.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"level_2.json", "level_10.json", "alpha.json", "other.json"}));

    EXPECT_THROW(ListLevelFiles(dir_ / "missing"), LevelFileError);
}

}  // namespace
}  // namespace game
