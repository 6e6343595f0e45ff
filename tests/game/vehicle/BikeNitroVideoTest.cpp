/*
 * Checks the boost that is paid for by watching a video, from the request on the bike to the
 * services layer's answer. While an answer is awaited the ride's clock is stopped and the request
 * counts as pending; success starts the boost, failure just lets the clock go on, and either
 * answer shows a toast. The tests differ in what is set up before the request: desktop, Android
 * with a scripted native side, or no started layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalValuesManager.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeTemplate.h"
#include "services/core/PlatUtils.h"
#include "services/widgets/QmToast.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using engine::Prefs;
using game::Bike;
using G = game::GlobalValuesManager;

namespace {

// The paid nitro boost through the services layer: a bike on flat ground under the ride's
// "Canvas", with the layer started.
class BikeNitroVideoTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        GameObject& canvas = GameObject::Create("Canvas");
        GameObject& button =
            GameObject::Create("No2Btn", &GameObject::Create("InputPanel", &canvas.transform()).transform());
        for (const char* part : {"Mask", "ADImg", "OneImg"}) GameObject::Create(part, &button.transform());
        GameObject& camera = GameObject::Create("Main Camera");
        for (const char* wind : {"BattleWind", "Wind"}) GameObject::Create(wind, &camera.transform()).SetActive(false);
        support::PrepareRiderGround();
        Prefs::SetInt("FreeSpeedUp", 1);
    }
    Bike& Spawn() {
        Bike& bike = support::SpawnBike("BikeAndCharacter", 0);
        RunFrames(12);
        return bike;
    }
    // Gives an empty string both when there is no toast and when it has no text, so a comparison
    // fails without a null access.
    static std::string Toast() {
        GameObject* toast = GameObject::Find(services::QmToast::kObjectName);
        if (!toast) return "";
        auto* text = toast->GetComponentInChildren<engine::ui::Text>();
        return text ? text->text : "";
    }
};

TEST_F(BikeNitroVideoTest, OnTheDesktopTheVideoPaysTheBoostAndSaysSo) {
    WriteConfig("{}");
    Start();
    Bike& bike = Spawn();
    Prefs::SetInt("CurrentLevel", 3);
    engine::LogCapture log;
    bike.WatchVideoToGetNitrogenSpeedUp();
    // No frame has run since the request: on the desktop the answer arrives within the call.
    EXPECT_TRUE(bike.IsNitroActive());
    EXPECT_FALSE(G::stopCountTime || bike.IsNitroVideoPending());
    EXPECT_EQ(Toast(), "激励视频播放成功！");
    EXPECT_TRUE(log.Contains("[QmCommon]:上报自定义事件:关卡:3用户点击视频加速键"));
}

TEST_F(BikeNitroVideoTest, TheClickIsReportedOnlyInTheFirstFiveLevelsOutsideBattles) {
    WriteConfig("{}");
    Start();
    Bike& bike = Spawn();
    struct Case {
        int level;
        bool battle;
        bool reported;
    };
    // Level 5 is the last one reported and 6 the first that is not; level 2 would count, but the
    // battle rules it out.
    for (const Case& c : std::vector<Case>{{5, false, true}, {6, false, false}, {2, true, false}}) {
        Prefs::SetInt("CurrentLevel", c.level);
        G::isBattle = c.battle;
        // Belongs to one case, so the report from level 5 cannot be found again in the next.
        engine::LogCapture log;
        bike.WatchVideoToGetNitrogenSpeedUp();
        EXPECT_EQ(log.Contains("用户点击视频加速键"), c.reported) << c.level << (c.battle ? " battle" : "");
        // Outlasts the three-second boost, so the next click comes with none running.
        RunSeconds(3.2f);
    }
}

TEST_F(BikeNitroVideoTest, OnAndroidAFailedVideoResumesTheClockAndShowsTheMessage) {
    // The platform flag and the native side's config answer are in place before Start, so the
    // layer comes up as on Android.
    services::PlatUtils::isAndroid = true;
    native->results["getLocalConfig"] = std::string("{}");
    Start();
    Bike& bike = Spawn();
    bike.WatchVideoToGetNitrogenSpeedUp();
    // Here the request stays open until the native side answers, unlike on the desktop.
    EXPECT_TRUE(G::stopCountTime && bike.IsNitroVideoPending());
    native->AnswerRewardVideo(R"({"code":0,"msg":"视频未看完"})");
    RunFrames(2);
    EXPECT_FALSE(bike.IsNitroActive() || G::stopCountTime || bike.IsNitroVideoPending());
    EXPECT_EQ(Toast(), "视频未看完");
}

TEST_F(BikeNitroVideoTest, WithoutTheServicesLayerTheRequestFailsAtOnce) {
    // Start is deliberately not called, so nothing is there to answer; the clock must not stay
    // stopped.
    Bike& bike = Spawn();
    bike.WatchVideoToGetNitrogenSpeedUp();
    EXPECT_FALSE(bike.IsNitroActive() || G::stopCountTime || bike.IsNitroVideoPending());
}

}  // namespace
