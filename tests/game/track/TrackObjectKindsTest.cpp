/*
 * Checks which track object settings a level file may hold, by parsing whole levels built from one
 * small valid level. Each case appends one object, or changes one ground piece, and expects the
 * level either to load or to be refused at a given place. Whole levels are needed because some
 * settings name other parts of the file, such as trains and ground groups, and can only be checked
 * against them.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/state/LevelFile.h"
#include "game/state/LevelObjectKinds.h"
#include "game/track/markers/TrackObjectKinds.h"

namespace game {
namespace {

using nlohmann::json;

// A flat level with a switchable ground group "loop" and one train named "train 1".
json BaseLevel() {
    // The order matters to the expected places: there is one object already, so an appended one is
    // /objects/1, and the two pieces of "loop" are /ground/1 and /ground/2. Adding to either list
    // here shifts the places in the cases.
    return json::parse(R"({
      "format": 1, "name": "Switches", "terrain": "ordinary", "spawn": [5, 3],
      "ground": [
        {"points": [[0, 0], [200, 0]]},
        {"points": [[50, 2], [60, 4]], "group": "loop", "active": false},
        {"points": [[60, 4], [70, 2]], "group": "loop", "active": false}
      ],
      "objects": [{"kind": "finish", "name": "train 1", "position": [190, 0]}]
    })");
}

// An empty place means the level must load, and then the reason is not looked at.
struct KindCase {
    const char* what;
    json object;         // appended to the objects
    const char* place;   // empty: the level loads
    const char* reason;  // a part of the message
};

TEST(TrackObjectKindsTest, SettingsAndTheirReferencesAreChecked) {
    LevelObjectKinds kinds;
    RegisterTrackObjectKinds(kinds);
    // Places go down to the single bad entry: in ["train 1", "train 2"] the first name exists, so
    // the error is at trains/1. A setting that is missing altogether is reported at the place
    // where it should have been.
    const KindCase cases[] = {
        {"a finish with defaults", json::parse(R"({"kind": "finish", "position": [100, 0]})"), "", ""},
        {"a revive point that clears",
         json::parse(R"({"kind": "revive_point", "position": [100, 0], "settings": {"resetZero": true}})"), "", ""},
        {"a backward checkpoint naming the train",
         json::parse(
             R"({"kind": "check_point", "position": [100, 0], "settings": {"back": true, "trains": ["train 1"]}})"),
         "", ""},
        {"a checkpoint naming a missing train",
         json::parse(
             R"({"kind": "check_point", "position": [100, 0], "settings": {"trains": ["train 1", "train 2"]}})"),
         "/objects/1/settings/trains/1", "no object of this level is named 'train 2'"},
        {"a special revive without its revive position",
         json::parse(R"({"kind": "special_revive", "position": [100, 0]})"), "/objects/1/settings/revive", "missing"},
        {"a special revive with a broken revive position",
         json::parse(R"({"kind": "special_revive", "position": [100, 0], "settings": {"revive": [1, "up"]}})"),
         "/objects/1/settings/revive/1", "finite number"},
        {"a passed point with a fractional size",
         json::parse(R"({"kind": "passed_point", "position": [100, 0], "settings": {"ySize": 60.5}})"),
         "/objects/1/settings/ySize", "whole number"},
        {"a switch over existing groups",
         json::parse(R"({"kind": "change_point", "position": [40, 0], "settings": {"hill": "loop", "po": "loop"}})"),
         "", ""},
        {"a switch naming an unknown group",
         json::parse(R"({"kind": "change_point", "position": [40, 0], "settings": {"hill": "loop", "po": "ramp"}})"),
         "/objects/1/settings/po", "group 'ramp'"},
        {"a second switch without its group", json::parse(R"({"kind": "change_point_two", "position": [80, 0]})"),
         "/objects/1/settings/hill", "missing"},
        {"a chase end too short to be met",
         json::parse(R"({"kind": "chase_end", "position": [80, 0], "settings": {"height": 0.1}})"),
         "/objects/1/settings/height", "between"},
    };
    for (const KindCase& c : cases) {
        // Built anew for each case, since the object is appended to it and would otherwise push
        // the next one to /objects/2.
        json level = BaseLevel();
        level["objects"].push_back(c.object);
        if (std::string(c.place).empty()) {
            EXPECT_NO_THROW(ParseLevel(level, "test.json", kinds)) << c.what;
            continue;
        }
        try {
            ParseLevel(level, "test.json", kinds);
            // Reached only when nothing was thrown; the case then fails by name and the loop goes
            // on to the next.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const LevelFileError& e) {
            EXPECT_EQ(e.place(), c.place) << c.what;
            // The place must match exactly, the message only has to contain the expected part.
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.what << ": " << e.reason();
        }
    }
}

TEST(TrackObjectKindsTest, GroundGroupsMustAgreeOnHowTheyStart) {
    LevelObjectKinds kinds;
    json level = BaseLevel();
    // Piece 1 of "loop" starts switched off and piece 2 now starts on. The error is reported at
    // the later piece, the one that departs from what the group already has.
    level["ground"][2]["active"] = true;
    try {
        ParseLevel(level, "test.json", kinds);
        ADD_FAILURE() << "loaded";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.place(), "/ground/2/active");
    }
    // Starts again from the valid level, so the clash made above is gone and only the change to
    // the fixed ground remains.
    level = BaseLevel();
    level["ground"][0]["active"] = false;  // fixed ground cannot be switched off
    EXPECT_THROW(ParseLevel(level, "test.json", kinds), LevelFileError);
}

}  // namespace
}  // namespace game
