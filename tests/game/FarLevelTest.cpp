#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/controls/Autopilot.h"
#include "game/level/LevelTemplates.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/LevelConfig.h"
#include "game/state/LevelFile.h"
#include "game/vehicle/RiderLookup.h"
#include "tests/support/LaunchedGame.h"
#include "tests/support/ScratchFolder.h"

namespace {

using nlohmann::json;
using G = game::GlobalValuesManager;

bool IsPoint(const json& v) {
    return v.is_array() && (v.size() == 2 || v.size() == 3) &&
           std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_number(); });
}

// Calls f on every point of a level file: the spawn, ground points, positions, way points.
template <typename F>
void EachPoint(json& v, const F& f) {
    if (IsPoint(v)) {
        f(v);
    } else if (v.is_array() || v.is_object()) {
        for (json& child : v) EachPoint(child, f);
    }
}

// The generated level moved along x so that its far end, or its near end, lies at the edge of the
// coordinates a level may use, with the object kinds the generator does not place added by the spawn.
json MovedToTheEdge(int level, bool farEnd) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level_%03d.json", level);
    std::ifstream in(std::filesystem::path(NITRO_DATA_DIR) / name);
    json doc = json::parse(in);
    const json spawn = doc["spawn"];
    const auto at = [&](double dx, double dy) {
        return json::array({spawn[0].get<double>() + dx, spawn[1].get<double>() + dy});
    };
    doc["objects"].push_back(
        {{"kind", "opening_ball"}, {"position", at(20, 3)}, {"settings", {{"path", {at(30, 3)}}}}});
    doc["objects"].push_back({{"kind", "flying_bike"},
                              {"position", at(40, -2)},
                              {"settings", {{"path", {at(50, 10)}}, {"runPath", {at(60, -2)}}}}});
    doc["objects"].push_back({{"kind", "broken_bike"}, {"position", at(70, -2)}});
    doc["objects"].push_back({{"kind", "chase_warning"}, {"position", at(5, -2)}});
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    EachPoint(doc, [&](json& p) {
        lo = std::min(lo, p[0].get<double>());
        hi = std::max(hi, p[0].get<double>());
    });
    const double shift = farEnd ? game::kMaxLevelCoordinate - hi : -game::kMaxLevelCoordinate - lo;
    EachPoint(doc, [&](json& p) { p[0] = p[0].get<double>() + shift; });
    return doc;
}

class FarLevelTest : public support::LaunchedGame {};

// Objects near 1e38 once loaded and then failed in the physics. At the edge of what a level may
// hold, every kind builds without a complaint and the ride goes on.
TEST_F(FarLevelTest, ALevelAtTheEdgeOfTheCoordinatesBuildsAndRides) {
    support::ScratchFolder scratch;
    for (int level : {63, 76}) {
        for (bool farEnd : {false, true}) {
            SCOPED_TRACE(std::string("level ") + std::to_string(level) + (farEnd ? " at +100 km" : " at -100 km"));
            std::filesystem::remove_all(scratch / "levels");
            std::filesystem::create_directories(scratch / "levels");
            std::ofstream(scratch / "levels" / "level_1.json") << MovedToTheEdge(level, farEnd).dump();
            engine::LogCapture log;
            const std::string folder = "FarLevels" + std::to_string(level) + (farEnd ? "Far" : "Near");
            ASSERT_EQ(game::RegisterLevelTemplates(scratch / "levels", game::LevelObjectKinds::Game(), folder), 1);
            G::levelConfig->LevelPass[0] = folder + "/level_1";
            Ride(1);
            game::Autopilot::Attach();
            engine::GameObject* unit = game::riders::PlayerUnit();
            ASSERT_NE(unit, nullptr);
            const float start = unit->transform().Find("Bike")->position().x;
            Run(4);
            EXPECT_GT(unit->transform().Find("Bike")->position().x, start + 20) << "the bike rode on";
            for (const engine::LogRecord& r : log.Records()) EXPECT_NE(r.level, engine::LogLevel::Error) << r.message;
        }
    }
}

}  // namespace
