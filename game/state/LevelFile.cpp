/*
 * Reads level files into LevelData and answers questions about the ground in them. Loading runs
 * from file to text to JSON document to Parser, which checks each field as it copies it and stops
 * at the first problem. Read, syntax and content problems are thrown as LevelFileError with the
 * path, the place and the reason. Checks that span several parts run once those parts are parsed.
 * Folder reading instead collects naming problems in a list, so one badly named file does not
 * block the others. The surface lookups at the end rely on the increasing x order that Parser
 * enforces.
 */
#include "game/state/LevelFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <system_error>
#include <utility>

#include "engine/core/BoundedJson.h"
#include "engine/core/TextFile.h"
#include "game/state/LevelObjectKinds.h"

namespace game {

using nlohmann::json;

namespace levelfile {

// Renders a value for an error message. Arrays and objects are only named by type, and texts are
// cut after 40 bytes, so a huge value cannot flood the message.
std::string Describe(const json& value) {
    // Cutting a long text may split a UTF-8 sequence; replace rather than throw.
    auto dump = [](const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); };
    switch (value.type()) {
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::string: {
            const std::string& s = value.get_ref<const std::string&>();
            if (s.size() > 40) return dump(json(s.substr(0, 40))) + "...";
            return dump(value);
        }
        case json::value_t::number_float: {
            double d = value.get<double>();
            // The JSON library writes non-finite numbers as null, which would hide what the value
            // really was.
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "infinity" : "-infinity";
            return dump(value);
        }
        default: return dump(value);
    }
}

// Seven significant digits suit values held as float: 0.1f widened to double prints as 0.1, not
// 0.1000000015. The longest result fits the buffer easily.
std::string FormatNumber(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return buf;
}

// Escapes a key for use in a JSON Pointer: "a/b~c" becomes "a~1b~0c". Going through the key once,
// character by character, keeps the added '~' from being escaped again.
std::string PointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace levelfile

using levelfile::Describe;
using levelfile::FormatNumber;

// The base class is initialised before the members, so the message is put together while the three
// texts are still intact; only then are they moved.
LevelFileError::LevelFileError(std::string path, std::string place, std::string reason)
    : std::runtime_error(path + ": at " + place + ": " + reason),
      path_(std::move(path)),
      place_(std::move(place)),
      reason_(std::move(reason)) {}

// These names are also the spelling accepted in level files, since the parser compares against
// them. The last return is reached only by a value outside the enum.
std::string_view TerrainTypeName(TerrainType terrain) {
    switch (terrain) {
        case TerrainType::Ordinary: return "ordinary";
        case TerrainType::Sand: return "sand";
        case TerrainType::Snow: return "snow";
    }
    return "ordinary";
}

namespace {

using Fields = std::span<const std::string_view>;
// These lists decide what a file may contain: a field the parser reads but that is not listed here
// is refused as unknown before it is used.
constexpr std::array<std::string_view, 7> kTopFields = {"format", "name",    "terrain", "spawn",
                                                        "ground", "objects", "flyover"};
constexpr std::array<std::string_view, 5> kChainFields = {"points", "loop", "depth", "group", "active"};
constexpr std::array<std::string_view, 5> kObjectFields = {"kind", "name", "position", "rotation", "settings"};

std::string TooMany(std::size_t count, std::size_t limit, const char* what) {
    return "holds " + std::to_string(count) + " " + what + ", more than the " + std::to_string(limit) + " allowed";
}

// Extends a JSON Pointer by one step. The root is "", so its field "name" becomes "/name", and
// point 4 of the first chain is "/ground/0/points/4".
std::string Child(const std::string& place, std::string_view key) { return place + "/" + levelfile::PointerToken(key); }
std::string Child(const std::string& place, std::size_t index) { return place + "/" + std::to_string(index); }

// Checks one document and builds its LevelData. It holds references to the path and the kinds, so
// both must outlive it.
class Parser {
public:
    Parser(const std::string& path, const LevelObjectKinds& kinds) : path_(path), kinds_(kinds) {}

    LevelData Parse(const json& doc) {
        // The root pointer is "", which reads badly in a message.
        if (!doc.is_object()) Fail("/", "a level is a JSON object, got " + Describe(doc));
        LevelData level;
        level.path = path_;

        // The format first: a newer file may well have fields this loader does not know.
        const json& format = Require(doc, "", "format");
        // The integer test comes first because get on a text would throw the JSON library's own
        // error, without path or place. A format written as 1.0 counts as a float and is refused.
        if (!format.is_number_integer() || format.get<long long>() != kLevelFormat) {
            Fail("/format",
                 "unsupported format " + Describe(format) + "; this game reads format " + std::to_string(kLevelFormat));
        }
        level.format = kLevelFormat;
        RejectUnknown(doc, "", kTopFields);

        level.name = Text(Require(doc, "", "name"), "/name");
        if (level.name.empty()) Fail("/name", "must not be empty");
        level.terrain = Terrain(Require(doc, "", "terrain"), "/terrain");
        level.spawn = Point(Require(doc, "", "spawn"), "/spawn", 2, 2).xy();

        const json& ground = Require(doc, "", "ground");
        if (!ground.is_array()) Fail("/ground", "expected an array of chains, got " + Describe(ground));
        if (ground.empty()) Fail("/ground", "needs at least one chain");
        if (ground.size() > kMaxGroundChains) Fail("/ground", TooMany(ground.size(), kMaxGroundChains, "chains"));
        for (std::size_t i = 0; i < ground.size(); ++i) level.ground.push_back(Chain(ground[i], Child("/ground", i)));
        // Both checks need every chain: groups may be spread over the list, and the spawn is
        // measured against the highest surface.
        CheckGroups(level);
        CheckSpawn(level);

        if (const json* objects = Optional(doc, "objects")) {
            if (!objects->is_array()) Fail("/objects", "expected an array of objects, got " + Describe(*objects));
            if (objects->size() > kMaxLevelObjects)
                Fail("/objects", TooMany(objects->size(), kMaxLevelObjects, "objects"));
            for (std::size_t i = 0; i < objects->size(); ++i) {
                level.objects.push_back(Object((*objects)[i], Child("/objects", i)));
            }
            // Objects may name each other and the ground groups, so these checks wait for all of them.
            for (const PlacedObject& obj : level.objects) {
                try {
                    // The error from the kinds brings its own place and reason but not the file;
                    // Fail adds the path and turns it into a LevelFileError.
                    kinds_.CheckInLevel(obj, level);
                } catch (const SettingsError& e) {
                    Fail(e.place(), e.reason());
                }
            }
        }

        if (const json* flyover = Optional(doc, "flyover")) {
            if (!flyover->is_array()) Fail("/flyover", "expected an array of [x, y, z], got " + Describe(*flyover));
            if (flyover->size() < 2)
                Fail("/flyover", "needs at least 2 way points, got " + std::to_string(flyover->size()));
            if (flyover->size() > kMaxPathPoints)
                Fail("/flyover", TooMany(flyover->size(), kMaxPathPoints, "way points"));
            for (std::size_t i = 0; i < flyover->size(); ++i) {
                level.flyover.push_back(Point((*flyover)[i], Child("/flyover", i), 3, 3));
            }
        }
        return level;
    }

private:
    // Being noreturn lets callers go on as if the check had passed, and lets Terrain end without a
    // return value.
    [[noreturn]] void Fail(const std::string& place, std::string reason) const {
        throw LevelFileError(path_, place, std::move(reason));
    }

    // The reference points into the document and is valid only as long as that lives.
    const json& Require(const json& obj, const std::string& place, std::string_view key) const {
        auto it = obj.find(std::string(key));
        if (it == obj.end()) Fail(Child(place, key), "required field is missing");
        return *it;
    }

    // A field written as null counts as present, so it reaches the type check and is refused:
    // "loop": null fails with "expected true or false".
    static const json* Optional(const json& obj, std::string_view key) {
        auto it = obj.find(std::string(key));
        return it == obj.end() ? nullptr : &*it;
    }

    // Catches misspelled optional fields, which would otherwise be ignored silently: "activ" would
    // leave a group switched on or off by default with no hint why.
    void RejectUnknown(const json& obj, const std::string& place, Fields known) const {
        for (const auto& item : obj.items()) {
            if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
                Fail(Child(place, item.key()), "unknown field '" + item.key() + "' (known: " + JoinWords(known) + ")");
            }
        }
    }

    std::string Text(const json& v, const std::string& place) const {
        if (!v.is_string()) Fail(place, "expected text, got " + Describe(v));
        return v.get<std::string>();
    }

    float Number(const json& v, const std::string& place) const {
        if (!v.is_number()) Fail(place, "expected a number, got " + Describe(v));
        double d = v.get<double>();
        // The range is tested as a double, because converting a value beyond the float range is
        // undefined. 1e39 is a valid double but is refused here.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            Fail(place, "expected a finite number, got " + Describe(v));
        }
        return static_cast<float>(d);
    }

    // A number no further from 0 than `limit`.
    float Bounded(const json& v, const std::string& place, float limit, const char* unit) const {
        float f = Number(v, place);
        // The limit itself is allowed.
        if (std::fabs(f) > limit) {
            Fail(place, "must lie within " + FormatNumber(-limit) + " and " + FormatNumber(limit) + " " + unit +
                            ", got " + Describe(v));
        }
        return f;
    }

    bool Bool(const json& v, const std::string& place) const {
        if (!v.is_boolean()) Fail(place, "expected true or false, got " + Describe(v));
        return v.get<bool>();
    }

    // Takes an array of minSize to maxSize numbers. The sizes in use are 2 to 2, 3 to 3 and 2 to
    // 3, and the message names the matching shape. With two numbers z stays 0.
    engine::Vec3 Point(const json& v, const std::string& place, std::size_t minSize, std::size_t maxSize) const {
        if (!v.is_array() || v.size() < minSize || v.size() > maxSize) {
            const char* shape = maxSize == 2 ? "[x, y]" : minSize == 3 ? "[x, y, z]" : "[x, y] or [x, y, z]";
            std::string got = v.is_array() ? "an array of " + std::to_string(v.size()) : Describe(v);
            Fail(place, std::string("expected ") + shape + ", got " + got);
        }
        float c[3] = {0, 0, 0};
        for (std::size_t i = 0; i < v.size(); ++i) c[i] = Bounded(v[i], Child(place, i), kMaxLevelCoordinate, "m");
        return {c[0], c[1], c[2]};
    }

    TerrainType Terrain(const json& v, const std::string& place) const {
        std::string name = Text(v, place);
        // The match is exact, so "Sand" is refused. A new terrain has to be added to this list, to
        // the message below and to TerrainTypeName.
        for (TerrainType t : {TerrainType::Ordinary, TerrainType::Sand, TerrainType::Snow}) {
            if (name == TerrainTypeName(t)) return t;
        }
        Fail(place, "unknown terrain '" + name + "' (allowed: ordinary, sand, snow)");
    }

    GroundChain Chain(const json& v, const std::string& place) const {
        if (!v.is_object()) Fail(place, "expected a chain object, got " + Describe(v));
        RejectUnknown(v, place, kChainFields);
        GroundChain chain;
        // The loop flag is read before the points because it decides how many are needed, which
        // order they must keep and whether a depth is allowed.
        if (const json* loop = Optional(v, "loop")) chain.loop = Bool(*loop, Child(place, "loop"));

        const std::string pointsPlace = Child(place, "points");
        const json& points = Require(v, place, "points");
        if (!points.is_array()) Fail(pointsPlace, "expected an array of [x, y], got " + Describe(points));
        const std::size_t minPoints = chain.loop ? 3 : 2;
        if (points.size() < minPoints) {
            Fail(pointsPlace, std::string(chain.loop ? "a loop" : "a surface") + " needs at least " +
                                  std::to_string(minPoints) + " points, got " + std::to_string(points.size()));
        }
        if (points.size() > kMaxChainPoints) Fail(pointsPlace, TooMany(points.size(), kMaxChainPoints, "points"));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string at = Child(pointsPlace, i);
            engine::Vec2 p = Point(points[i], at, 2, 2).xy();
            if (i > 0) {
                engine::Vec2 prev = chain.points.back();
                // Surfaces are searched by x and interpolated by dividing by the x distance, so
                // equal or falling x would break both. The comparison uses the stored floats, so
                // two numbers that differ in the file but round to the same float are refused too.
                if (!chain.loop && !(p.x > prev.x)) {
                    Fail(at,
                         "x must increase along a surface: " + FormatNumber(p.x) + " follows " + FormatNumber(prev.x));
                }
                if (chain.loop && p == prev) Fail(at, "repeats the previous point");
            }
            chain.points.push_back(p);
        }
        if (chain.loop) {
            // A square is therefore written with four points, not five; the closing edge is
            // implied.
            if (chain.points.back() == chain.points.front()) {
                Fail(Child(pointsPlace, points.size() - 1), "repeats the first point; a loop closes by itself");
            }
            // Shoelace area: collinear points would make a fill with nothing in it.
            double area = 0;
            // The sum is twice the signed area: the unit square (0,0), (1,0), (1,1), (0,1) gives 0
            // + 1 + 1 + 0 = 2, and -2 in the other direction. The size alone is tested, so either
            // direction is accepted.
            for (std::size_t i = 0; i < chain.points.size(); ++i) {
                engine::Vec2 a = chain.points[i];
                engine::Vec2 b = chain.points[(i + 1) % chain.points.size()];
                area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
            }
            if (std::fabs(area) < 1e-6) Fail(pointsPlace, "the loop encloses no area");
        }

        if (const json* depth = Optional(v, "depth")) {
            const std::string at = Child(place, "depth");
            if (chain.loop) Fail(at, "a loop is filled inside its outline and takes no depth");
            chain.depth = Bounded(*depth, at, kMaxLevelCoordinate, "m");
            // Bounded lets zero and negative values through, so the sign needs its own test.
            if (!(chain.depth > 0)) Fail(at, "must be greater than 0, got " + Describe(*depth));
        }
        if (const json* group = Optional(v, "group")) {
            chain.group = Text(*group, Child(place, "group"));
            if (chain.group.empty()) Fail(Child(place, "group"), "must not be empty; leave it out for fixed ground");
            // The group becomes an object name, found by path.
            if (chain.group.find('/') != std::string::npos) Fail(Child(place, "group"), "must not contain '/'");
        }
        if (const json* active = Optional(v, "active")) {
            // The group must have been read by now. The mere presence of the field is refused, so
            // even "active": true fails on a chain without a group.
            if (chain.group.empty()) Fail(Child(place, "active"), "only a chain with a group can start switched off");
            chain.active = Bool(*active, Child(place, "active"));
        }
        return chain;
    }

    // A group is switched as a whole, so its chains must agree on how it starts.
    void CheckGroups(const LevelData& level) const {
        for (std::size_t i = 0; i < level.ground.size(); ++i) {
            const GroundChain& chain = level.ground[i];
            if (chain.group.empty()) continue;
            // Comparing with the first earlier chain of the same group is enough, hence the break:
            // the chains in between were already compared with that one.
            for (std::size_t j = 0; j < i; ++j) {
                const GroundChain& first = level.ground[j];
                if (first.group != chain.group) continue;
                if (first.active != chain.active) {
                    Fail(Child(Child("/ground", i), "active"), "group '" + chain.group + "' starts " +
                                                                   (first.active ? "on" : "off") + " at /ground/" +
                                                                   std::to_string(j) + "; all its chains must agree");
                }
                break;
            }
        }
    }

    void CheckSpawn(const LevelData& level) const {
        // Only open chains that start switched on count, so a spawn above nothing but a loop or a
        // switched-off group is refused.
        float height = SurfaceHeightAt(level, level.spawn.x);
        std::string where = "(" + FormatNumber(level.spawn.x) + ", " + FormatNumber(level.spawn.y) + ")";
        if (std::isnan(height)) {
            Fail("/spawn", "spawn " + where + " is not above any ground surface");
        }
        // The spawn must be strictly higher than the surface; one lying exactly on it is refused.
        if (!(level.spawn.y > height)) {
            Fail("/spawn", "spawn " + where + " is not above the ground (surface height " + FormatNumber(height) +
                               " at x " + FormatNumber(level.spawn.x) + ")");
        }
    }

    PlacedObject Object(const json& v, const std::string& place) const {
        if (!v.is_object()) Fail(place, "expected an object, got " + Describe(v));
        RejectUnknown(v, place, kObjectFields);
        PlacedObject obj;
        // The kinds get no other hint of where the object stands in the file, so the place travels
        // with it into both checks.
        obj.place = place;
        obj.kind = Text(Require(v, place, "kind"), Child(place, "kind"));
        if (obj.kind.empty()) Fail(Child(place, "kind"), "must not be empty");
        if (const json* name = Optional(v, "name")) obj.name = Text(*name, Child(place, "name"));
        obj.position = Point(Require(v, place, "position"), Child(place, "position"), 2, 3);
        if (const json* rotation = Optional(v, "rotation"))
            obj.rotation = Bounded(*rotation, Child(place, "rotation"), kMaxRotation, "degrees");
        if (const json* settings = Optional(v, "settings")) {
            if (!settings->is_object())
                Fail(Child(place, "settings"), "expected an object, got " + Describe(*settings));
            obj.settings = *settings;
        }
        // This check sees the object alone. Anything that depends on other objects or ground
        // groups waits for CheckInLevel, after the whole list is read.
        try {
            kinds_.Validate(obj);
        } catch (const SettingsError& e) {
            Fail(e.place(), e.reason());
        }
        return obj;
    }

    const std::string& path_;
    const LevelObjectKinds& kinds_;
};

}  // namespace

LevelData ParseLevel(const json& document, const std::string& path, const LevelObjectKinds& kinds) {
    return Parser(path, kinds).Parse(document);
}

LevelData ParseLevelText(std::string_view text, const std::string& path, const LevelObjectKinds& kinds) {
    json doc;
    try {
        doc = engine::ParseJson(text);
    } catch (const engine::JsonTextError& e) {
        // Broken syntax is placed by line and column, as there is no document yet to point into;
        // content errors use a JSON Pointer instead.
        throw LevelFileError(path, engine::LineColumn(text, e.byte()), e.reason());
    }
    return ParseLevel(doc, path, kinds);
}

LevelData LoadLevelFile(const std::filesystem::path& file, const LevelObjectKinds& kinds) {
    const std::string path = file.string();
    std::string text;
    try {
        // The size limit applies while reading, before any parsing starts. Read failures are
        // rethrown with "file" as their place.
        text = engine::ReadTextFile(file, kMaxLevelFileBytes);
    } catch (const engine::TextFileError& e) {
        throw LevelFileError(path, "file", e.what());
    }
    return ParseLevelText(text, path, kinds);
}

// Takes the first run of digits in the name: "level_007.json" gives 7 and "world2_level5.json"
// gives 2. No digits, zero or a number above kMaxLevelNumber give no result.
std::optional<int> LevelNumberOf(std::string_view fileName) {
    // isdigit is undefined for negative values, which a plain char may hold for non-ASCII bytes;
    // the cast prevents that.
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto first = std::find_if(fileName.begin(), fileName.end(), digit);
    if (first == fileName.end()) return std::nullopt;
    auto last = std::find_if_not(first, fileName.end(), digit);
    // Digit by digit, stopping past the limit, so a long run of digits cannot overflow.
    int number = 0;
    for (auto it = first; it != last; ++it) {
        number = number * 10 + (*it - '0');
        if (number > kMaxLevelNumber) return std::nullopt;
    }
    if (number == 0) return std::nullopt;
    return number;
}

// Works in two passes: it first gathers the files claiming each number, then accepts the numbers
// claimed once. Naming problems are returned beside the levels; only a folder that is missing or
// unreadable throws.
LevelFolder ReadLevelFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) throw LevelFileError(folder.string(), "folder", "no such folder");
    std::map<int, std::vector<std::filesystem::path>> claims;
    LevelFolder out;
    // If the folder cannot be opened, the iterator starts at its end and sets ec; the loop is
    // skipped and the check after it reports the failure.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() != ".json") continue;
        std::string stem = p.stem().string();
        // Lower case lets README.json be passed over under any capitalisation, without being
        // reported as a file lacking a number.
        std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
        if (stem == "readme") continue;
        std::optional<int> number = LevelNumberOf(p.filename().string());
        if (!number) {
            out.problems.push_back(LevelFileError(p.string(), "name",
                                                  "no level number between 1 and " + std::to_string(kMaxLevelNumber) +
                                                      " in the name; level N is the file numbered N, as "
                                                      "level_007.json")
                                       .what());
            continue;
        }
        claims[*number].push_back(p);
    }
    if (ec) throw LevelFileError(folder.string(), "folder", "cannot be read: " + ec.message());
    for (auto& [number, files] : claims) {
        // With level_7.json and level_007.json both present, neither is loaded; picking one would
        // depend on which the folder listed first.
        if (files.size() == 1) {
            out.levels.emplace(number, std::move(files.front()));
            continue;
        }
        // Folder order is unspecified, so sorting the files here and the problems below keeps the
        // messages the same from run to run.
        std::sort(files.begin(), files.end());
        std::string names;
        for (const auto& f : files) names += (names.empty() ? "" : ", ") + f.filename().string();
        out.problems.push_back(LevelFileError(files.front().string(), "name",
                                              "level " + std::to_string(number) + " has " +
                                                  std::to_string(files.size()) + " files (" + names +
                                                  "); none of them is loaded")
                                   .what());
    }
    std::sort(out.problems.begin(), out.problems.end());
    return out;
}

std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // The loop's reference to the member keeps the temporary result alive, so its paths can be
    // moved out. Files with naming problems are missing from the list without notice;
    // ReadLevelFolder reports them.
    for (auto& [number, file] : ReadLevelFolder(folder).levels) files.push_back(std::move(file));
    return files;
}

// Gives the highest surface at x among the open chains that start switched on, or NaN if none
// spans it. Callers must test with isnan, as comparing with NaN does not reveal it.
float SurfaceHeightAt(const LevelData& level, float x) {
    float best = std::numeric_limits<float>::quiet_NaN();
    for (const GroundChain& chain : level.ground) {
        if (chain.loop || !chain.active || chain.points.size() < 2) continue;
        const auto& pts = chain.points;
        if (x < pts.front().x || x > pts.back().x) continue;
        // Finds the first point at or beyond x. The range test above ensures there is one, so the
        // iterator can be dereferenced.
        auto it = std::lower_bound(pts.begin(), pts.end(), x, [](engine::Vec2 p, float v) { return p.x < v; });
        const float h = HeightBefore(pts, it, x);
        // A comparison with NaN is false, so the first height found needs the isnan test to be
        // taken at all.
        if (std::isnan(best) || h > best) best = h;
    }
    return best;
}

// Interpolates on the segment that ends at `past`, which must be a real point and not the end. For
// points (0, 0) and (10, 5) and x 4 it gives 0 + 5 * 4 / 10 = 2.
float HeightBefore(const std::vector<engine::Vec2>& points, std::vector<engine::Vec2>::const_iterator past, float x) {
    // There is no segment before the first point; SurfaceHeightAt gets here only when x equals
    // that point's x.
    if (past == points.begin()) return past->y;
    const engine::Vec2 a = *(past - 1), b = *past;
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

// An empty name never matches, since it marks fixed ground. Loops and groups that start switched
// off are found as well.
bool HasGroundGroup(const LevelData& level, std::string_view group) {
    return std::any_of(level.ground.begin(), level.ground.end(),
                       [&](const GroundChain& chain) { return !chain.group.empty() && chain.group == group; });
}

// The first object in list order wins if names repeat. The pointer leads into the level's own
// list, so it is valid only while that list is unchanged.
const PlacedObject* FindPlacedObject(const LevelData& level, std::string_view name) {
    for (const PlacedObject& obj : level.objects) {
        if (obj.name == name) return &obj;
    }
    return nullptr;
}

// Measures from the leftmost to the rightmost point of all ground, loops and switched-off chains
// included: chains over -5 to 20 and 15 to 60 give 65.
float LevelLength(const LevelData& level) {
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (const GroundChain& chain : level.ground) {
        for (engine::Vec2 p : chain.points) {
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    }
    // Without any points lo is still infinity and hi minus infinity, so the result is 0.
    return hi >= lo ? hi - lo : 0;
}

}  // namespace game
