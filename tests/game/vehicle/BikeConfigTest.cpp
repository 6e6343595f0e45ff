/*
 * Checks how the bike tuning is read from JSON, what is reported for a bad file and which tuning
 * the riders end up with. ReadBikeConfig throws on bad text, and its exact message is compared;
 * LoadBikeConfig takes a path, logs the same kind of message and falls back to the built-in
 * values. The bad cases are mostly the shipped file with one change, so a case fails for that
 * change alone. The last test follows one shared tuning object from template registration to the
 * bikes built from the templates.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeConfig.h"
#include "game/vehicle/RiderUnitTemplates.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using game::BikeConfig;
using nlohmann::json;

namespace {

const fs::path kShipped = fs::path(NITRO_DATA_DIR) / "bikes.json";

json Shipped() {
    std::ifstream in(kShipped);
    return json::parse(in);
}

// Turns the outcome into text so that one comparison covers both ways of failing: a wrong message,
// and a bad file that was accepted, which yields the placeholder below. An exception of another
// type is not caught here and fails the test by itself.
std::string ErrorOf(const std::string& text) {
    try {
        game::ReadBikeConfig(text, "bikes.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(read without an error)";
}

class BikeConfigTest : public support::EngineFixture {};

TEST_F(BikeConfigTest, TheShippedFileHoldsTheBuiltInTuning) {
    // Has to exist before the load, since it is the load that would log the error. A fallback to
    // the built-in tuning would also equal BikeConfig{}, so the equality alone could not tell a
    // good file from a rejected one.
    engine::LogCapture log;
    EXPECT_EQ(*game::LoadBikeConfig(kShipped), BikeConfig{}) << "the rides and the levels' checks depend on it";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "bikes.json"));
}

struct BadFile {
    // Also the suffix of the generated test's name, so it must be unique among the cases and hold
    // nothing but letters and digits, or GoogleTest refuses it.
    std::string name;
    // A function rather than a string, so the shipped file is read when the case runs and not
    // while the parameter list is being set up.
    std::function<std::string()> text;
    std::string message;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// The shipped file with one change.
std::function<std::string()> Changed(std::function<void(json&)> change) {
    // The returned function owns the change and parses a new copy of the file on each call, so no
    // case sees another's edit.
    return [change = std::move(change)] {
        json doc = Shipped();
        change(doc);
        return doc.dump(2);
    };
}

class BikeConfigBadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BikeConfigBadFileTest, NamesTheFileThePlaceAndTheReason) {
    EXPECT_EQ(ErrorOf(GetParam().text()), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BikeConfigBadFileTest,
    ::testing::Values(
        BadFile{"NotJson", [] { return std::string("{\n  \"format\": 1,,\n}"); },
                "bikes.json: at line 2, column 15: syntax error while parsing object key - unexpected ','; "
                "expected string literal"},
        BadFile{"NestedTooDeep", [] { return "{\"format\": " + std::string(64, '[') + std::string(64, ']') + "}"; },
                "bikes.json: at line 1, column 75: nested deeper than 64 levels"},
        BadFile{"NotAnObject", [] { return std::string("[1, 2]"); },
                "bikes.json: at /: the tuning is a JSON object, got an array"},
        BadFile{"NoFormat", Changed([](json& d) { d.erase("format"); }), "bikes.json: at /format: missing"},
        BadFile{"NewerFormat", Changed([](json& d) { d["format"] = 2; }),
                "bikes.json: at /format: unsupported format 2; this game reads format 1"},
        BadFile{"UnknownKey", Changed([](json& d) { d["BikeTopSpeed"] = 40; }),
                "bikes.json: at /BikeTopSpeed: unknown key"},
        BadFile{"MissingKey", Changed([](json& d) { d.erase("BrakeForce"); }), "bikes.json: at /BrakeForce: missing"},
        BadFile{"Text", Changed([](json& d) { d["BikeBodyMass"] = "90"; }),
                "bikes.json: at /BikeBodyMass: a number is wanted, got the text \"90\""},
        BadFile{"Boolean", Changed([](json& d) { d["BikeMoveRotation"] = true; }),
                "bikes.json: at /BikeMoveRotation: a number is wanted, got true"},
        BadFile{"BelowItsRange", Changed([](json& d) { d["BikeBodyMass"] = 0; }),
                "bikes.json: at /BikeBodyMass: 0 is outside 1..10000 kg"},
        BadFile{"Negative", Changed([](json& d) { d["BrakeForce"] = -5; }),
                "bikes.json: at /BrakeForce: -5 is outside 0..100000 N"},
        BadFile{"FasterThanBox2DMoves", Changed([](json& d) { d["BikeMaxVelocity"] = 120.5; }),
                "bikes.json: at /BikeMaxVelocity: 120.5 is outside 0..100 m/s"}),
    [](const ::testing::TestParamInfo<BadFile>& tc) { return tc.param.name; });

class BikeConfigLoadTest : public support::EngineFixture {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load opens the file.
    void Write(const json& doc) { std::ofstream(file) << doc.dump(2); }

    support::ScratchFolder scratch;
    // Built from scratch, so it must stay declared after it: members are initialised in
    // declaration order.
    fs::path file = scratch / "bikes.json";
};

TEST_F(BikeConfigLoadTest, AFileOfItsOwnIsRiddenAsWritten) {
    json doc = Shipped();
    doc["BikeMaxVelocity"] = 20;
    // 0.25 has an exact binary form, so the value read from JSON equals the float below without a
    // tolerance.
    doc["BrakeForceAttackDuration"] = 0.25;
    Write(doc);
    BikeConfig expected;
    expected.BikeMaxVelocity = 20;
    expected.BrakeForceAttackDuration = 0.25f;
    EXPECT_EQ(*game::LoadBikeConfig(file), expected);
}

TEST_F(BikeConfigLoadTest, AWrongOrMissingFileLeavesTheBuiltInTuningAndSaysWhy) {
    json doc = Shipped();
    doc["BikeWheelMass"] = 0;
    Write(doc);
    const struct {
        fs::path file;
        std::string reason;
    } cases[] = {{file, "at /BikeWheelMass: 0 is outside 0.1..1000 kg"},
                 {file.string() + ".gone", "at file: no such file"}};
    for (const auto& c : cases) {
        // A new capture for each case, so the message must come from this load and not from the
        // one before.
        engine::LogCapture log;
        EXPECT_EQ(*game::LoadBikeConfig(c.file), BikeConfig{}) << c.file;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 c.file.string() + ": " + c.reason + "; the bikes ride on the built-in tuning"))
            << c.file;
    }
}

class BikeConfigRidersTest : public support::EngineFixture {};

TEST_F(BikeConfigRidersTest, EveryRiderTemplateRidesOnTheOneTuning) {
    auto tuning = std::make_shared<const BikeConfig>();
    game::RegisterRiderUnitTemplates(tuning);
    for (const char* path : {"BikeAndCharacter", "Sand/BikeAndCharacter", "Snow/BikeAndCharacter"}) {
        engine::GameObject* unit = engine::Resources::Instantiate(path, {0, 5, 0}, engine::Quat{});
        ASSERT_NE(unit, nullptr) << path;
        auto* bike = unit->GetComponentInChildren<game::Bike>();
        // Compares addresses, not values: a separate default tuning would have equal values and
        // hide a template that made its own. A unit without a bike gives null and fails here
        // instead of crashing.
        EXPECT_EQ(bike ? bike->Config.get() : nullptr, tuning.get()) << path;
    }
}

}  // namespace
