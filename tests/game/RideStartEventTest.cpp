#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/state/GlobalValuesManager.h"
#include "scenes/Scenes.h"
#include "services/QmUtils.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/PlatUtils.h"
#include "services/settings/ServiceSettings.h"
#include "services/timer/QmTimer.h"

using G = game::GlobalValuesManager;

namespace {

// The real start-up scene (with the services layer) and a normal ride of the stored level.
class RideStartEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        G::ResetStatics();
        ResetServices();
        saved = services::ServiceSettings::Current();
        services::ServiceSettings::Current().directShowLog = true;
        scenes::RegisterContent(NITRO_DATA_DIR);
        engine.LoadSceneNow(scenes::kStartupScene);
        engine.RunFrame(0);
    }
    void TearDown() override {
        G::ResetStatics();
        ResetServices();
        services::ServiceSettings::Current() = saved;
    }
    static void ResetServices() {
        services::QmUtils::ResetStatics();
        services::QmGameAnalytics::ResetStatics();
        services::PlatUtils::ResetStatics();
        services::QmTimer::ResetStatics();
    }

    engine::Engine engine;
    services::ServiceSettings saved;
};

TEST_F(RideStartEventTest, TheFirstFiveLevelsReportThePlayerEnteringThem) {
    EXPECT_TRUE(services::QmUtils::commonIsInit) << "the start-up scene starts the services layer";
    struct Case {
        int stored;
        bool reported;
    };
    for (const Case& c : std::vector<Case>{{3, true}, {5, true}, {6, false}}) {
        engine::Prefs::SetInt("CurrentLevel", c.stored);
        engine::LogCapture log;
        engine.LoadScene(scenes::kRideScene);
        engine.RunFrame(0);
        EXPECT_EQ(log.Contains("[QmCommon]:上报自定义事件:关卡:" + std::to_string(c.stored) + "_用户进入"), c.reported)
            << c.stored;
        EXPECT_EQ(log.Contains("_用户进入"), c.reported) << c.stored;
    }
}

}  // namespace
