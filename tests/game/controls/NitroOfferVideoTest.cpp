/*
 * Runs the nitro button's video path through the services layer, with FreeSpeedUp stored
 * beforehand so that the free boost is out of the way. The tests that need the layer supply a
 * config, call Start, spawn the bike and then press. On the desktop the reward arrives within the
 * press itself, while on Android the request stays pending until the native side answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Layers.h"
#include "game/controls/NitroOffer.h"
#include "game/state/GlobalValuesManager.h"
#include "game/state/MsgPanel.h"
#include "game/vehicle/Bike.h"
#include "game/vehicle/BikeTemplate.h"
#include "game/vehicle/RiderLookup.h"
#include "services/core/PlatUtils.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/RiderOnGround.h"

using engine::GameObject;
using engine::Prefs;
using game::Bike;
using game::NitroOffer;
using G = game::GlobalValuesManager;

namespace {

// The paid nitro boost through the services layer: the ride's nitro button and the player's bike on
// flat ground, with the layer started.
class NitroOfferVideoTest : public testsupport::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        GameObject& canvas = GameObject::Create("Canvas");
        GameObject& button =
            GameObject::Create("No2Btn", &GameObject::Create("InputPanel", &canvas.transform()).transform());
        button.AddComponent<engine::ui::Button>();
        offer = &button.AddComponent<NitroOffer>();
        offer->watchVideoSuccessMsg = &PopUp(canvas, "WatchVideoSuccessMsg");
        offer->watchVideoFailMsg = &PopUp(canvas, "WatchVideoFailMsg");
        G::isEnglish = true;
        support::PrepareRiderGround();
        Prefs::SetInt("FreeSpeedUp", 1);
    }
    Bike& Spawn() {
        // The name follows the mode at the time of the call, so a bike spawned before G::isBattle
        // changes keeps the name of the old mode.
        const std::string unitName(game::riders::PlayerUnitName());
        Bike& bike = support::SpawnBike(unitName.c_str(), 0);
        RunFrames(12);
        return bike;
    }
    // A message pop-up as the ride's canvas has them: a MsgPanel with its text.
    static GameObject& PopUp(GameObject& canvas, const char* name) {
        GameObject& popUp = GameObject::Create(name, &canvas.transform());
        GameObject::Create("Text", &popUp.transform()).AddComponent<engine::ui::Text>();
        popUp.AddComponent<game::MsgPanel>();
        // Starting hidden means that a text read through Shown was put up by the offer.
        popUp.SetActive(false);
        return popUp;
    }
    // The text of the pop-up if it is up.
    static std::string Shown(const engine::Handle<GameObject>& popUp) {
        // A missing pop-up and a hidden one both read as empty, so comparing with a message also
        // proves that the pop-up is up.
        if (!popUp || !popUp->activeSelf()) return "";
        return popUp->GetComponentInChildren<engine::ui::Text>()->text;
    }

    NitroOffer* offer = nullptr;
};

TEST_F(NitroOfferVideoTest, OnTheDesktopTheVideoPaysTheBoostAndSaysSo) {
    WriteConfig("{}");
    Start();
    Bike& bike = Spawn();
    // The level is part of the report expected below, and is low enough for the click to be
    // reported.
    Prefs::SetInt("CurrentLevel", 3);
    engine::LogCapture log;
    offer->WatchVideoToGetNitrogenSpeedUp();
    EXPECT_TRUE(bike.IsNitroActive());
    EXPECT_FALSE(G::stopCountTime || offer->IsVideoPending());
    EXPECT_EQ(Shown(offer->watchVideoSuccessMsg), "Gain One Nitrous Oxide Boost!");
    EXPECT_TRUE(log.Contains("[QmCommon]:上报自定义事件:关卡:3用户点击视频加速键"));
}

TEST_F(NitroOfferVideoTest, TheClickIsReportedOnlyInTheFirstFiveLevelsOutsideBattles) {
    WriteConfig("{}");
    Start();
    Bike& bike = Spawn();
    struct Case {
        int level;
        bool battle;
        bool reported;
    };
    // Levels 5 and 6 lie on either side of the limit. Level 2 would be reported outside a battle,
    // so in the last case only the battle can hold the report back.
    for (const Case& c : std::vector<Case>{{5, false, true}, {6, false, false}, {2, true, false}}) {
        Prefs::SetInt("CurrentLevel", c.level);
        G::isBattle = c.battle;
        // The player's unit is named after the mode.
        bike.transform().parent()->gameObject().SetName(std::string(game::riders::PlayerUnitName()));
        // Each case has its own capture, so the report made for level 5 can't be found again in
        // the later ones.
        engine::LogCapture log;
        offer->WatchVideoToGetNitrogenSpeedUp();
        ASSERT_TRUE(bike.IsNitroActive()) << "the video paid";
        EXPECT_EQ(log.Contains("用户点击视频加速键"), c.reported) << c.level << (c.battle ? " battle" : "");
        // Outlasts the three-second boost. Otherwise the next press would be ignored, and the bike
        // would still count as boosted from this one.
        RunSeconds(3.2f);
    }
}

TEST_F(NitroOfferVideoTest, OnAndroidAFailedVideoResumesTheClockAndShowsTheMessage) {
    // The platform and the config are in place before Start; here the config comes as a native
    // result instead of through WriteConfig.
    services::PlatUtils::isAndroid = true;
    native->results["getLocalConfig"] = std::string("{}");
    Start();
    Bike& bike = Spawn();
    offer->WatchVideoToGetNitrogenSpeedUp();
    EXPECT_TRUE(G::stopCountTime && offer->IsVideoPending());
    // Code 0 counts as a failure. The checks wait two frames after the answer, and the pop-up must
    // not repeat the `msg` given here.
    native->AnswerRewardVideo(R"({"code":0,"msg":"视频未看完"})");
    RunFrames(2);
    EXPECT_FALSE(bike.IsNitroActive() || G::stopCountTime || offer->IsVideoPending());
    EXPECT_EQ(Shown(offer->watchVideoFailMsg), "No video right now. Try again later!")
        << "the player's own language, whatever the native side said";
}

TEST_F(NitroOfferVideoTest, WithoutTheServicesLayerTheRequestFailsAtOnce) {
    // Start is not called, and no frame runs between the press and the checks, so the failure has
    // to be dealt with inside the call.
    Bike& bike = Spawn();
    offer->WatchVideoToGetNitrogenSpeedUp();
    EXPECT_FALSE(bike.IsNitroActive() || G::stopCountTime || offer->IsVideoPending());
}

}  // namespace
