/*
 * Checks the reading of level files, from raw text to level data and from a folder to numbered
 * levels. Small builders put together JSON that is valid except for one chosen fault, and a table
 * pairs such texts with the place and reason that the loader must report through LevelFileError.
 * Other tests read a good level in full, register object kinds and sort a folder's file names into
 * levels and problems. Tests that touch the disk work in a scratch folder, while the full level is
 * parsed straight from a string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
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
    // The probe's reader throws away what it reads, because reading a setting is also what checks
    // it: a bad value must raise the error there. Its path needs at least 2 points, so rows that
    // aim at another probe setting still supply a valid path.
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
    // Binary mode keeps line ends and byte counts exactly as given, on which the reported columns
    // and the size limit depend. The stream closes on return, so the loader finds the whole text.
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A fresh folder per test.
class LevelFileDir : public ::testing::Test {
protected:
    // Must stay above dir_, which is initialized from it.
    support::ScratchFolder scratch_;
    const fs::path dir_ = scratch_.path();
};

// A valid level with `extra` added to its top-level fields.
std::string Level(const std::string& extra = "", const std::string& spawn = "[1, 2]",
                  const std::string& ground = R"([{"points": [[0, 0], [10, 0]]}])") {
    // By default the spawn (1, 2) stands above flat ground at height 0 from x 0 to 10, so a test
    // can replace one part and leave the rest valid. The comma before `extra` is added here;
    // callers pass the bare field.
    return R"({"format": 1, "name": "T", "terrain": "sand", "spawn": )" + spawn + R"(, "ground": )" + ground +
           (extra.empty() ? "" : ", " + extra) + "}";
}

// The text goes between the array brackets as it is, so it may hold several objects separated by
// commas, as the row expecting "/objects/1" does.
std::string WithObject(const std::string& object) { return Level(R"("objects": [)" + object + "]"); }

// `count` copies of `item`, comma-separated.
std::string Repeated(const std::string& item, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += (i ? ", " : "") + item;
    return out;
}

// A surface of `count` points, x from 0 in steps of 1.
std::string LongSurface(std::size_t count) {
    // The rising x keeps the surface valid at any length, so that a count above the limit is the
    // one thing wrong with it. Three points give [0, 0], [1, 0], [2, 0].
    std::string points;
    for (std::size_t i = 0; i < count; ++i) points += (i ? ", [" : "[") + std::to_string(i) + ", 0]";
    return R"([{"points": [)" + points + "]}]";
}

// One faulty file and the report it must cause.
struct BadLevel {
    // Also becomes the test's name, so it must be unique and made of letters and digits.
    const char* label;
    std::optional<std::string> text;  // none: the file does not exist
    // A path into the JSON such as "/ground/0/points/2" with indices from 0, a line and column for
    // text that cannot be parsed, or "file" when the fault is in the file itself.
    std::string place;
    // A prefix is enough, so long lists of known names and wording from the JSON library need not
    // be repeated in full.
    std::string reason;  // the start of the reason
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadLevel. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BadLevel& c, std::ostream* out) { *out << c.label; }

// WithParamInterface adds GetParam alone. TestWithParam would bring in a second ::testing::Test
// base beside the one from LevelFileDir.
class LevelFileBadInput : public LevelFileDir, public ::testing::WithParamInterface<BadLevel> {};

// Loads the row's file and takes the error apart. Other exception types are not caught here, so
// they fail the test too.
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
        // rfind with start 0 can match at the very beginning only, which makes this a "starts
        // with" check.
        EXPECT_EQ(e.reason().rfind(c.reason, 0), 0u) << e.reason();
        // The full message is joined from the three parts, so a log line alone tells which file to
        // open and where to look.
        EXPECT_EQ(std::string(e.what()), file.string() + ": at " + c.place + ": " + e.reason());
    }
}

// Some rows also show the order of the checks: "WrongFormat" lacks a terrain and "BadTerrain"
// lacks a spawn, yet the earlier field is reported. Columns count from 1. In "NestedTooDeep" 182
// characters and 4 open levels come before the brackets, so the 60th bracket, in column 242,
// reaches level 64 and the next, in column 243, is one too deep. The count rows go one past their
// limit, and "FileTooLarge" pads a valid level with spaces, which JSON permits, so that size is
// its sole fault.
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
    // Input that took the whole game down: the stack, the memory or the physics.
    {"NestedTooDeep",
     WithObject(R"({"kind": "decoration", "position": [1, 1], "settings": {"deep": )" + std::string(100'000, '[') +
                std::string(100'000, ']') + "}}"),
     "line 1, column 243", "nested deeper than 64 levels"},
    {"CoordinateFarOut", Level("", "[1, 2]", R"([{"points": [[0, 0], [10, 0], [1e7, 0]]}])"), "/ground/0/points/2/0",
     "must lie within -100000 and 100000 m, got 10000000.0"},
    {"HugeObjectPosition", WithObject(R"({"kind": "decoration", "position": [1, 3e38]})"), "/objects/0/position/1",
     "must lie within -100000 and 100000 m"},
    {"HugeSettingPoint",
     WithObject(R"({"kind": "probe", "position": [1, 1], "settings": {"path": [[0, 0], [-2e5, 1]]}})"),
     "/objects/0/settings/path/1/0", "must lie within -100000 and 100000 m"},
    {"HugeDepth", Level("", "[1, 2]", R"([{"points": [[0, 0], [10, 0]], "depth": 1e30}])"), "/ground/0/depth",
     "must lie within -100000 and 100000 m"},
    {"RotationPastATurn", WithObject(R"({"kind": "decoration", "position": [1, 1], "rotation": 1e9})"),
     "/objects/0/rotation", "must lie within -360 and 360 degrees"},
    {"TooManyChainPoints", Level("", "[1, 2]", LongSurface(kMaxChainPoints + 1)), "/ground/0/points",
     "holds 10001 points, more than the 10000 allowed"},
    {"TooManyChains",
     Level("", "[1, 2]", "[" + Repeated(R"({"points": [[0, 0], [10, 0]]})", kMaxGroundChains + 1) + "]"), "/ground",
     "holds 1001 chains, more than the 1000"},
    {"TooManyObjects", WithObject(Repeated(R"({"kind": "decoration", "position": [1, 1]})", kMaxLevelObjects + 1)),
     "/objects", "holds 2001 objects, more than the 2000"},
    {"TooManyWayPoints",
     WithObject(R"({"kind": "probe", "position": [1, 1], "settings": {"path": [)" +
                Repeated("[0, 0]", kMaxPathPoints + 1) + "]}}"),
     "/objects/0/settings/path", "holds 1001 points, more than the 1000"},
    {"FileTooLarge", Level() + std::string(kMaxLevelFileBytes, ' '), "file", "holds more than 4194304 bytes"},
};

// Names each case after its label instead of its index, so a row can be run alone by name and
// keeps that name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(LevelFile, LevelFileBadInput, ::testing::ValuesIn(kBadLevels),
                         [](const auto& test) { return std::string(test.param.label); });

// Nothing is read from disk here; the file name is just a label carried into the level and its
// errors. The surfaces are listed out of x order on purpose, and the fields left out of some
// entries show their defaults.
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
    // The surfaces keep their order in the file: the one starting at x 15 stays first although
    // this one starts at 0.
    EXPECT_EQ(level.ground[1].points.size(), 3u);
    EXPECT_FALSE(level.ground[1].loop);
    EXPECT_EQ(level.ground[0].depth, 5);
    // No depth was given for this surface, so it gets the default of 20.
    EXPECT_EQ(level.ground[1].depth, 20);
    EXPECT_TRUE(level.ground[2].loop);

    ASSERT_EQ(level.objects.size(), 2u);
    const PlacedObject& plain = level.objects[0];
    EXPECT_EQ(plain.kind, "decoration");
    EXPECT_EQ(plain.name, "");
    // A position of two numbers gets z 0.
    EXPECT_EQ(plain.position, engine::Vec3(3, 0.6f, 0));
    EXPECT_EQ(plain.rotation, 0);
    // Missing settings become an empty object, not a JSON null, so readers of settings need no
    // special case.
    EXPECT_EQ(plain.settings, nlohmann::json::object());
    // Kept with the object so that an error found later in its settings can still name its place
    // in the file.
    EXPECT_EQ(plain.place, "/objects/0");
    const PlacedObject& rock = level.objects[1];
    EXPECT_EQ(rock.name, "big rock");
    EXPECT_EQ(rock.position, engine::Vec3(12, 1.6f, -2));
    EXPECT_EQ(rock.rotation, 15);
    EXPECT_EQ(rock.place, "/objects/1");
    // The level holds settings as raw JSON; the kind's own reader turns them into typed values.
    const DecorationSettings settings = ReadDecorationSettings(SettingsReader(rock));
    EXPECT_EQ(settings.shape, "rock");
    EXPECT_EQ(settings.scale, 2.5f);

    EXPECT_EQ(level.flyover, (std::vector<engine::Vec3>{{0, 5, -20}, {30, 5, -20}}));

    // Where surfaces overlap the higher one counts; the floating loop never does.
    EXPECT_FLOAT_EQ(SurfaceHeightAt(level, 5), 1);
    // The hill has fallen to 0.4 here, while the flat surface that starts at x 15 lies at 3.
    EXPECT_FLOAT_EQ(SurfaceHeightAt(level, 18), 3);
    // The ground ends at x 30. NaN says that there is no surface, which a height of 0 could not;
    // it equals nothing, itself included, so callers must test it with isnan.
    EXPECT_TRUE(std::isnan(SurfaceHeightAt(level, 31)));
    // The surfaces together run from x 0 to 30; their overlap is not counted twice.
    EXPECT_FLOAT_EQ(LevelLength(level), 30);
}

// A kind can be known, and its settings checked, before there is anything to build it with, so a
// null builder does not mean an unknown kind: ask Has for that.
TEST(LevelFileKinds, BuilderMayComeLater) {
    LevelObjectKinds kinds;
    RegisterDecorationKind(kinds);
    EXPECT_TRUE(kinds.Has("decoration"));
    EXPECT_FALSE(kinds.Has("ufo"));
    EXPECT_EQ(kinds.FindBuilder("decoration"), nullptr);

    RegisterDecorationKind(kinds, [](engine::GameObject&, const PlacedObject&) {});
    ASSERT_NE(kinds.FindBuilder("decoration"), nullptr);
    // Registering the name again replaced the entry instead of adding a second one.
    EXPECT_EQ(kinds.Kinds(), std::vector<std::string>{"decoration"});
}

TEST_F(LevelFileDir, AFolderAsALevelFileIsNamed) {
    // The name is that of a proper level, so the error has to come from what is found on disk. The
    // reason must say so plainly instead of reporting a failed read or a syntax error.
    fs::create_directories(dir_ / "level_3.json");
    try {
        LoadLevelFile(dir_ / "level_3.json", TestKinds());
        FAIL() << "a folder loaded";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.place(), "file");
        EXPECT_EQ(e.reason(), "is a folder, not a file");
    }
}

// Level N is the file numbered N: a stray, unnumbered or doubled file never moves another level.
TEST_F(LevelFileDir, LevelNumbersComeFromTheFileNames) {
    // Covers the kinds of names a folder may hold: good numbers out of order, other file types, no
    // number, numbers outside 1 to 9999, and 5 written in two ways.
    for (const char* name : {"level_10.json", "README.md", "level_2.json", "notes.txt", "alpha.json", "level_0.json",
                             "level_5.json", "level_005.json", "level_12345.json", "Level-7-hard.json"}) {
        // "{}" is no valid level, yet the good names are still listed: reading the folder looks at
        // names and leaves the contents to LoadLevelFile.
        WriteFile(dir_ / name, "{}");
    }
    fs::create_directories(dir_ / "level_3.json");  // listed: loading it says what it is

    const LevelFolder folder = ReadLevelFolder(dir_);
    std::map<int, std::string> names;
    for (const auto& [number, file] : folder.levels) names[number] = file.filename().string();
    // Level 5 is absent, since choosing either of its files would be a guess. The gaps stay open:
    // level 7 does not move up to take its number.
    EXPECT_EQ(names, (std::map<int, std::string>{
                         {2, "level_2.json"}, {3, "level_3.json"}, {7, "Level-7-hard.json"}, {10, "level_10.json"}}));

    // Returns the reason reported for one file, without the leading path and "at name", or an
    // empty string if there is no problem for it.
    auto problemFor = [&](const std::string& file) {
        const std::string prefix = (dir_ / file).string() + ": at name: ";
        auto it = std::find_if(folder.problems.begin(), folder.problems.end(),
                               [&](const std::string& p) { return p.rfind(prefix, 0) == 0; });
        return it == folder.problems.end() ? std::string() : it->substr(prefix.size());
    };
    // Three names without a usable number and one clash. README.md and notes.txt are not JSON
    // files and are passed over without a word.
    EXPECT_EQ(folder.problems.size(), 4u);
    for (const char* file : {"alpha.json", "level_0.json", "level_12345.json"})
        EXPECT_EQ(problemFor(file).rfind("no level number between 1 and 9999 in the name", 0), 0u) << file;
    // The clash is reported once, under the first of the two names, and lists both.
    EXPECT_EQ(problemFor("level_005.json"),
              "level 5 has 2 files (level_005.json, level_5.json); none of them is loaded");

    // Leading zeros do not change the number, which is why level_005 and level_5 clash.
    EXPECT_EQ(LevelNumberOf("level_007.json"), 7);
    // Twenty nines do not fit in 64 bits; the result must be empty, not a wrapped number or an
    // exception.
    EXPECT_EQ(LevelNumberOf("level_99999999999999999999.json"), std::nullopt);
    // A missing folder is an error, not an empty list of levels.
    EXPECT_THROW(ReadLevelFolder(dir_ / "missing"), LevelFileError);
}

}  // namespace
}  // namespace game
