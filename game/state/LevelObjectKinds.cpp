/*
 * Checks the settings of placed objects and keeps the registry that maps a kind's name to its
 * validator, builder and level check. Validate wraps an object's settings in a SettingsReader,
 * lets the kind's validator read them, then rejects keys that no read asked for. That works
 * because the typed reads go through Find, which notes the key in `read_`. CheckInLevel is a
 * separate, later pass, since it needs the whole level. Faults leave as SettingsError with the
 * JSON pointer of the offending value.
 */
#include "game/state/LevelObjectKinds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace game {

using levelfile::Describe;
using levelfile::FormatNumber;
using nlohmann::json;

namespace {

// Static because SettingsReader keeps a reference to its settings; a local object would be gone
// once the constructor returned.
const json& EmptyObject() {
    static const json empty = json::object();
    return empty;
}

// A list that may be empty reads "none".
std::string JoinOrNone(const std::vector<std::string>& words) {
    std::string out = JoinWords(words);
    return out.empty() ? "none" : out;
}

// `at` is the pointer of the point itself; a bad coordinate adds its index, so a faulty y in
// "/objects/3/settings/path/1" is reported at "/objects/3/settings/path/1/1".
engine::Vec3 ReadPoint(const json& p, const std::string& at) {
    if (!p.is_array() || p.size() < 2 || p.size() > 3) {
        throw SettingsError(at, "expected [x, y] or [x, y, z], got " + Describe(p));
    }
    // z stays 0 when the file gives only [x, y].
    float c[3] = {0, 0, 0};
    for (std::size_t j = 0; j < p.size(); ++j) {
        const json& n = p[j];
        // Anything that is not a number becomes NaN, so the one finite test below rejects wrong
        // types too. The float limit is tested while the value is still a double, because
        // converting one beyond float's range is undefined.
        double d = n.is_number() ? n.get<double>() : std::numeric_limits<double>::quiet_NaN();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            throw SettingsError(at + "/" + std::to_string(j), "expected a finite number, got " + Describe(n));
        }
        // A second, tighter limit with its own message: 200000 is finite but too far out, while
        // 1e39 already failed above.
        if (std::fabs(d) > kMaxLevelCoordinate) {
            throw SettingsError(at + "/" + std::to_string(j), "must lie within " + FormatNumber(-kMaxLevelCoordinate) +
                                                                  " and " + FormatNumber(kMaxLevelCoordinate) +
                                                                  " m, got " + Describe(n));
        }
        c[j] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2]};
}

}  // namespace

// The base class is initialised first, so the message is put together before `place` and `reason`
// are moved from.
SettingsError::SettingsError(std::string place, std::string reason)
    : std::runtime_error(place + ": " + reason), place_(std::move(place)), reason_(std::move(reason)) {}

SettingsReader::SettingsReader(const json& settings, std::string place)
    // A placed object built in code may leave its settings null; that means none.
    : settings_(settings.is_null() ? EmptyObject() : settings), place_(std::move(place)) {
    if (!settings_.is_object()) throw SettingsError(place_, "expected an object, got " + Describe(settings_));
}

// The kind and the position lie outside "settings", so this reader never sees them.
SettingsReader::SettingsReader(const PlacedObject& placed)
    : SettingsReader(placed.settings, placed.place + "/settings") {}

std::string SettingsReader::PlaceOf(std::string_view key) const { return place_ + "/" + levelfile::PointerToken(key); }

// Does not mark the key as read, so reporting a fault leaves UnreadKeys and ReadKeys unchanged.
void SettingsReader::Fail(std::string_view key, std::string reason) const {
    throw SettingsError(PlaceOf(key), std::move(reason));
}

// The key is noted before the lookup, so an absent optional setting still counts as one the kind
// knows and shows up in the "known" list of Validate. `read_` is mutable because the reads are
// const.
const json* SettingsReader::Find(std::string_view key) const {
    read_.emplace(key);
    auto it = settings_.find(std::string(key));
    return it == settings_.end() ? nullptr : &*it;
}

// Only a value from the file is held to min and max, both inclusive; `def` is returned unchecked.
float SettingsReader::Float(std::string_view key, float def, float min, float max) const {
    const json* v = Find(key);
    if (!v) return def;
    double d = v->is_number() ? v->get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Fail(key, "expected a number, got " + Describe(*v));
    }
    // Compared as float: 0.2 in the file must pass a 0.2f minimum.
    float f = static_cast<float>(d);
    if (f < min || f > max) {
        Fail(key, "must be between " + FormatNumber(min) + " and " + FormatNumber(max) + ", got " + Describe(*v));
    }
    return f;
}

int SettingsReader::Int(std::string_view key, int def, int min, int max) const {
    const json* v = Find(key);
    if (!v) return def;
    // 3.0 is as good as 3, 3.5 is not.
    if (!v->is_number() || std::floor(v->get<double>()) != v->get<double>()) {
        Fail(key, "expected a whole number, got " + Describe(*v));
    }
    double d = v->get<double>();
    // The range is tested on the double, so 1e12 is refused here instead of overflowing in the
    // cast to int.
    if (d < min || d > max) {
        Fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " + Describe(*v));
    }
    return static_cast<int>(d);
}

bool SettingsReader::Bool(std::string_view key, bool def) const {
    const json* v = Find(key);
    if (!v) return def;
    if (!v->is_boolean()) Fail(key, "expected true or false, got " + Describe(*v));
    return v->get<bool>();
}

std::string SettingsReader::Text(std::string_view key, std::string def,
                                 std::initializer_list<std::string_view> allowed) const {
    const json* v = Find(key);
    if (!v) return def;
    if (!v->is_string()) Fail(key, "expected text, got " + Describe(*v));
    const std::string& s = v->get_ref<const std::string&>();
    // An empty list accepts any text. Otherwise the match is exact, case included, and `def` is
    // not checked against the list.
    if (allowed.size() != 0 && std::find(allowed.begin(), allowed.end(), s) == allowed.end()) {
        Fail(key, "unknown value '" + s + "' (allowed: " + JoinWords(allowed) + ")");
    }
    return s;
}

std::vector<engine::Vec3> SettingsReader::Points(std::string_view key, std::size_t minCount) const {
    const json* v = Find(key);
    if (!v) {
        // Only a missing key is treated this way; a present value must still be an array, and with
        // minCount 0 it may be empty.
        if (minCount == 0) return {};
        Fail(key, "missing; needs at least " + std::to_string(minCount) + " points");
    }
    if (!v->is_array()) Fail(key, "expected an array of points, got " + Describe(*v));
    if (v->size() < minCount) {
        Fail(key, "needs at least " + std::to_string(minCount) + " points, got " + std::to_string(v->size()));
    }
    // Both counts are checked before any point is read, so an oversized list costs no conversion.
    if (v->size() > kMaxPathPoints) {
        Fail(key, "holds " + std::to_string(v->size()) + " points, more than the " + std::to_string(kMaxPathPoints) +
                      " allowed");
    }
    std::vector<engine::Vec3> points;
    const std::string base = PlaceOf(key);
    for (std::size_t i = 0; i < v->size(); ++i) points.push_back(ReadPoint((*v)[i], base + "/" + std::to_string(i)));
    return points;
}

engine::Vec3 SettingsReader::Point(std::string_view key) const {
    const json* v = Find(key);
    if (!v) Fail(key, "missing; expected [x, y] or [x, y, z]");
    // Fail never returns, so `v` is set here.
    return ReadPoint(*v, PlaceOf(key));
}

// Checks form only: order and duplicates are kept, and whether an object of that name exists is
// left to a level check.
std::vector<std::string> SettingsReader::Names(std::string_view key) const {
    const json* v = Find(key);
    if (!v) return {};
    if (!v->is_array()) Fail(key, "expected an array of names, got " + Describe(*v));
    // Names of the level's objects: no more of them than a level may hold.
    if (v->size() > kMaxLevelObjects) {
        Fail(key, "holds " + std::to_string(v->size()) + " names, more than the " + std::to_string(kMaxLevelObjects) +
                      " allowed");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < v->size(); ++i) {
        const json& n = (*v)[i];
        const std::string at = PlaceOf(key) + "/" + std::to_string(i);
        // Thrown directly instead of through Fail, so that the place names the element and not
        // just the list.
        if (!n.is_string()) throw SettingsError(at, "expected a name, got " + Describe(n));
        if (n.get_ref<const std::string&>().empty()) throw SettingsError(at, "must not be empty");
        names.push_back(n.get<std::string>());
    }
    return names;
}

// Meaningful only after the validator has run; before that every key present counts as unread.
std::vector<std::string> SettingsReader::UnreadKeys() const {
    std::vector<std::string> unread;
    for (const auto& item : settings_.items()) {
        if (!read_.contains(item.key())) unread.push_back(item.key());
    }
    return unread;
}

std::vector<std::string> SettingsReader::ReadKeys() const { return {read_.begin(), read_.end()}; }

// Replaces the whole entry, so attaching a builder later means passing the validator and the level
// check again, or they are lost.
void LevelObjectKinds::Register(std::string kind, Validator validate, Builder build, LevelCheck check) {
    kinds_[std::move(kind)] = Entry{std::move(validate), std::move(build), std::move(check)};
}

void LevelObjectKinds::CheckInLevel(const PlacedObject& placed, const LevelData& level) const {
    auto it = kinds_.find(placed.kind);
    // An unknown kind passes silently here; Validate is the one that reports it.
    if (it == kinds_.end() || !it->second.check) return;
    it->second.check(SettingsReader(placed), level);
}

bool LevelObjectKinds::Has(std::string_view kind) const { return kinds_.find(kind) != kinds_.end(); }

// The pointer leads into the map entry. Registering other kinds leaves it valid, but registering
// this kind again changes the function behind it.
const LevelObjectKinds::Builder* LevelObjectKinds::FindBuilder(std::string_view kind) const {
    auto it = kinds_.find(kind);
    if (it == kinds_.end() || !it->second.build) return nullptr;
    return &it->second.build;
}

// Example: a decoration with settings {"scale": 2, "size": 3} passes its validator, which asks for
// shape and scale. "size" is left unread, so the error reads "unknown setting 'size' for kind
// 'decoration' (known: scale, shape)".
void LevelObjectKinds::Validate(const PlacedObject& placed) const {
    auto it = kinds_.find(placed.kind);
    if (it == kinds_.end()) {
        throw SettingsError(placed.place + "/kind",
                            "unknown object kind '" + placed.kind + "' (known: " + JoinOrNone(Kinds()) + ")");
    }
    SettingsReader reader(placed);
    // Must come before UnreadKeys, as it fills the list of read keys. Without a validator nothing
    // is read, and any setting at all is refused.
    if (it->second.validate) it->second.validate(reader);
    std::vector<std::string> unread = reader.UnreadKeys();
    if (!unread.empty()) {
        std::vector<std::string> known = reader.ReadKeys();
        // Only the first unknown key in key order is reported; the others surface once it is gone.
        reader.Fail(unread.front(), "unknown setting '" + unread.front() + "' for kind '" + placed.kind +
                                        "' (known: " + JoinOrNone(known) + ")");
    }
}

std::vector<std::string> LevelObjectKinds::Kinds() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : kinds_) names.push_back(name);
    return names;
}

// Created empty on the first call and shared by all callers; the kinds have to be registered into
// it before use.
LevelObjectKinds& LevelObjectKinds::Game() {
    static LevelObjectKinds kinds;
    return kinds;
}

// Reads both keys unconditionally, so both are known to Validate whatever the file holds. A scale
// outside 0.2 to 5 throws.
DecorationSettings ReadDecorationSettings(const SettingsReader& settings) {
    DecorationSettings out;
    out.shape = settings.Text("shape", "tree", {"tree", "rock", "bush", "flag", "sign"});
    out.scale = settings.Float("scale", 1, 0.2f, 5);
    return out;
}

void RegisterDecorationKind(LevelObjectKinds& kinds, LevelObjectKinds::Builder build) {
    // The validator drops the result; it runs the read for its exceptions and for the keys it
    // notes.
    kinds.Register(
        std::string(kDecorationKind), [](const SettingsReader& s) { ReadDecorationSettings(s); }, std::move(build));
}

}  // namespace game
