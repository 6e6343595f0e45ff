/*
 * Rides stored levels on both sides of the fifth and reads in the captured log whether entering
 * the level was reported. The log is the sole evidence, so SetUp turns the services layer's
 * logging on before the launch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "services/QmUtils.h"
#include "services/settings/ServiceSettings.h"
#include "tests/support/LaunchedGame.h"

namespace {

// The real start-up scene (with the services layer, logging every line) and a normal ride of the
// stored level.
class RideStartEventTest : public support::LaunchedGame {
protected:
    void SetUp() override {
        services::ServiceSettings::Current().directShowLog = true;
        Launch();
    }
};

TEST_F(RideStartEventTest, TheFirstFiveLevelsReportThePlayerEnteringThem) {
    EXPECT_TRUE(services::QmUtils::commonIsInit) << "the start-up scene starts the services layer";
    struct Case {
        int stored;
        bool reported;
    };
    // Level 5 is the last that reports and 6 the first that does not.
    for (const Case& c : std::vector<Case>{{3, true}, {5, true}, {6, false}}) {
        engine::Prefs::SetInt("CurrentLevel", c.stored);
        engine::LogCapture log;
        LoadRide();
        EXPECT_EQ(log.Contains("[QmCommon]:上报自定义事件:关卡:" + std::to_string(c.stored) + "_用户进入"), c.reported)
            << c.stored;
        // The bare ending also catches a report made under another level number.
        EXPECT_EQ(log.Contains("_用户进入"), c.reported) << c.stored;
    }
}

}  // namespace
