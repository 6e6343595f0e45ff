#pragma once

// The kinds of object a level may place, each with the check of its settings and the code that
// builds it. A kind documents its settings in data/levels/README.md under "Object kinds".

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/state/LevelFile.h"

namespace engine {
class GameObject;
}

namespace game {

// A fault in a placed object. The place is a JSON pointer inside the level file; the loader adds
// the file's path to make a LevelFileError.
class SettingsError : public std::runtime_error {
public:
    SettingsError(std::string place, std::string reason);

    const std::string& place() const { return place_; }
    const std::string& reason() const { return reason_; }

private:
    std::string place_;
    std::string reason_;
};

// Typed access to an object's "settings". Every read remembers its key, so that after a kind's
// validator has read all the keys it accepts, the rest can be reported as unknown. A missing key
// gives the default; a present one of the wrong type or out of range throws SettingsError.
class SettingsReader {
public:
    // `place` is the JSON pointer of the settings object itself.
    SettingsReader(const nlohmann::json& settings, std::string place);
    explicit SettingsReader(const PlacedObject& placed);
    // It keeps a reference to the settings.
    SettingsReader(nlohmann::json&&, std::string) = delete;
    SettingsReader(PlacedObject&&) = delete;

    float Float(std::string_view key, float def, float min, float max) const;
    int Int(std::string_view key, int def, int min, int max) const;
    bool Bool(std::string_view key, bool def) const;
    // With `allowed` given, any other value is an error.
    std::string Text(std::string_view key, std::string def, std::initializer_list<std::string_view> allowed = {}) const;
    // An array of [x, y] or [x, y, z]; missing is an error unless minCount is 0.
    std::vector<engine::Vec3> Points(std::string_view key, std::size_t minCount) const;
    // One required [x, y] or [x, y, z].
    engine::Vec3 Point(std::string_view key) const;
    // An array of non-empty texts, such as the names of other objects; missing gives none.
    std::vector<std::string> Names(std::string_view key) const;

    // For checks across keys: "end must be right of start".
    [[noreturn]] void Fail(std::string_view key, std::string reason) const;
    std::string PlaceOf(std::string_view key) const;

    // Keys present in the settings that no read asked for, in key order.
    std::vector<std::string> UnreadKeys() const;
    // Keys asked for so far, in key order.
    std::vector<std::string> ReadKeys() const;

private:
    const nlohmann::json* Find(std::string_view key) const;

    const nlohmann::json& settings_;
    std::string place_;
    mutable std::set<std::string, std::less<>> read_;
};

class LevelObjectKinds {
public:
    // Reads every setting the kind accepts (and throws on bad ones).
    using Validator = std::function<void(const SettingsReader&)>;
    using Builder = std::function<void(engine::GameObject& object, const PlacedObject& placed)>;
    // Checks settings against the rest of the level once the whole file is read (a name that
    // must be one of the level's ground groups or objects). Throws SettingsError.
    using LevelCheck = std::function<void(const SettingsReader&, const LevelData&)>;

    // Registering a kind again replaces it, so the game can attach a builder to a kind that was
    // registered without one. Either function may be empty: an empty validator accepts no settings.
    void Register(std::string kind, Validator validate, Builder build = {}, LevelCheck check = {});

    bool Has(std::string_view kind) const;
    // nullptr for an unknown kind or one registered without a builder.
    const Builder* FindBuilder(std::string_view kind) const;
    // Throws SettingsError for an unknown kind, a bad setting or a setting the kind does not read.
    void Validate(const PlacedObject& placed) const;
    // Runs the kind's level check, if it has one.
    void CheckInLevel(const PlacedObject& placed, const LevelData& level) const;
    // Sorted.
    std::vector<std::string> Kinds() const;

    // The registry the game fills at start-up.
    static LevelObjectKinds& Game();

private:
    struct Entry {
        Validator validate;
        Builder build;
        LevelCheck check;
    };
    std::map<std::string, Entry, std::less<>> kinds_;
};

// "decoration": scenery with no effect on the ride.
inline constexpr std::string_view kDecorationKind = "decoration";

struct DecorationSettings {
    std::string shape;  // tree, rock, bush, flag or sign
    float scale = 1;
};

// Shared by the validator and the builder so both read the same settings.
DecorationSettings ReadDecorationSettings(const SettingsReader& settings);

void RegisterDecorationKind(LevelObjectKinds& kinds, LevelObjectKinds::Builder build = {});

}  // namespace game
