/*
 * Turns a JSON tuning text into a BikeConfig by means of one table, which gives each key its
 * member, range and unit. A load reads the file, parses the text, checks the format number,
 * refuses unknown keys, and then checks and stores the values row by row. The first fault ends the
 * reading with an exception that names the path and the place. LoadBikeConfig catches it, logs it
 * and hands out the defaults, so a caller gets either a fully checked record or the built-in one,
 * not a mixture.
 */
#include "game/vehicle/BikeConfig.h"

#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace game {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;  // the shipped file is under 1 KB

// Every key of the file with the range its value must lie in; the units are those of BikeConfig.
struct Field {
    const char* key;
    float BikeConfig::*value;
    // Inclusive, and double so that the check runs before the value is narrowed: 0.1f is slightly
    // more than 0.1, so a float minimum would refuse a wheel mass of exactly 0.1.
    double min, max;
    const char* unit;
};

// A new BikeConfig member needs a row here, otherwise its key is refused as unknown. A key with a
// row must be in the file, so adding one makes older files fail.
constexpr Field kFields[] = {
    {"BikeGravityScale", &BikeConfig::BikeGravityScale, 0, 10, ""},
    {"BikeAngularDrag", &BikeConfig::BikeAngularDrag, 0, 1000, "1/s"},
    {"BikeAngularDragInAir", &BikeConfig::BikeAngularDragInAir, 0, 1000, "1/s"},
    {"BikeBodyMass", &BikeConfig::BikeBodyMass, 1, 10000, "kg"},
    {"BikeWheelMass", &BikeConfig::BikeWheelMass, 0.1, 1000, "kg"},
    {"BikeMaxMotorSpeed", &BikeConfig::BikeMaxMotorSpeed, 0, 1e6, "deg/s"},
    {"BikeMaxMotorTorque", &BikeConfig::BikeMaxMotorTorque, 0, 1e5, "N·m"},
    {"BikeMaxMotorTorqueOnSlopes", &BikeConfig::BikeMaxMotorTorqueOnSlopes, 0, 1e5, "N·m"},
    {"BikeMotorSpeedIncrement", &BikeConfig::BikeMotorSpeedIncrement, 0, 1e5, "deg/s per step"},
    {"BrakeForceAttackDuration", &BikeConfig::BrakeForceAttackDuration, 0, 10, "s"},
    {"BrakeForce", &BikeConfig::BrakeForce, 0, 1e5, "N"},
    {"BikeMaxVelocity", &BikeConfig::BikeMaxVelocity, 0, 100, "m/s"},
    {"BikeTorqueForce", &BikeConfig::BikeTorqueForce, 0, 1e5, "N·m"},
    {"BikeMoveRotation", &BikeConfig::BikeMoveRotation, 0, 4500, "deg/s"},
    {"BikeBackWheelDownForceOnSlopes", &BikeConfig::BikeBackWheelDownForceOnSlopes, 0, 1e5, "N"},
};

constexpr const char* kFormatKey = "format";

// Callers rely on this not returning: they use the iterator or value they have just tested without
// another branch.
[[noreturn]] void Fail(const std::string& path, const std::string& place, const std::string& reason) {
    throw std::runtime_error(path + ": at " + place + ": " + reason);
}

// The key's JSON pointer.
std::string Place(std::string_view key) {
    std::string out = "/";
    // Escapes in a single pass, so an inserted "~" is not escaped again: "a/b~c" becomes
    // "/a~1b~0c".
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Number(double value) {
    char buf[32];
    // Seven significant digits print the largest bound, 1e6, as 1000000; six would give 1e+06.
    std::snprintf(buf, sizeof buf, "%.7g", value);
    return buf;
}

// What stood where a number was expected.
std::string Found(const json& value) {
    switch (value.type()) {
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "the text " + value.dump();
        case json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case json::value_t::null: return "null";
        default: return value.dump();
    }
}

bool Known(const std::string& key) {
    if (key == kFormatKey) return true;
    for (const Field& f : kFields) {
        if (key == f.key) return true;
    }
    return false;
}

BikeConfig Parse(const json& doc, const std::string& path) {
    if (!doc.is_object()) Fail(path, "/", "the tuning is a JSON object, got " + Found(doc));
    // The format first: a newer file may well have keys this game does not know.
    auto format = doc.find(kFormatKey);
    if (format == doc.end()) Fail(path, Place(kFormatKey), "missing");
    // The type test comes first because get on a text would throw the JSON library's own
    // exception. It also refuses 1.0, which is not stored as an integer.
    if (!format->is_number_integer() || format->get<long long>() != kBikeConfigFormat) {
        Fail(path, Place(kFormatKey),
             "unsupported format " + Found(*format) + "; this game reads format " + std::to_string(kBikeConfigFormat));
    }
    // Runs before the search for missing keys, so a misspelt "BrakeForse" is reported itself, not
    // as a missing "BrakeForce".
    for (const auto& [key, value] : doc.items()) {
        if (!Known(key)) Fail(path, Place(key), "unknown key");
    }
    BikeConfig config;
    for (const Field& f : kFields) {
        const std::string place = Place(f.key);
        auto it = doc.find(f.key);
        if (it == doc.end()) Fail(path, place, "missing");
        if (!it->is_number()) Fail(path, place, std::string("a number is wanted, got ") + Found(*it));
        const double v = it->get<double>();
        // Written as a negation so that NaN, which fails both comparisons, is refused too.
        if (!(v >= f.min && v <= f.max)) {
            // For example, a BrakeForce of 200000 reads "200000 is outside 0..100000 N"; an empty
            // unit drops the space as well.
            Fail(path, place,
                 Number(v) + " is outside " + Number(f.min) + ".." + Number(f.max) + (*f.unit ? " " : "") + f.unit);
        }
        config.*f.value = static_cast<float>(v);
    }
    return config;
}

}  // namespace

BikeConfig ReadBikeConfig(std::string_view text, const std::string& path) {
    json doc;
    try {
        doc = engine::ParseJson(text);
    } catch (const engine::JsonTextError& e) {
        Fail(path, engine::LineColumn(text, e.byte()), e.reason());
    }
    return Parse(doc, path);
}

std::shared_ptr<const BikeConfig> LoadBikeConfig(const std::filesystem::path& file) {
    const std::string path = file.string();
    try {
        std::string text;
        try {
            text = engine::ReadTextFile(file, kMaxFileBytes);
        } catch (const engine::TextFileError& e) {
            // Rethrown as a runtime_error, which the outer catch turns into the fallback.
            Fail(path, "file", e.what());
        }
        return std::make_shared<const BikeConfig>(ReadBikeConfig(text, path));
    } catch (const std::runtime_error& e) {
        engine::Log::Error(engine::Log::Cat(e.what(), "; the bikes ride on the built-in tuning"));
        // One bad key discards the whole file, including values that had already passed.
        return std::make_shared<const BikeConfig>();
    }
}

}  // namespace game
