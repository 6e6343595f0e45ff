/*
 * Tests which ad requests reach the native side and when, and what the caller of a rewarded video
 * hears back. Most tests start the services on the Android route with a JSON configuration, move
 * the clock or run frames, and then count the calls the native double has recorded. The desktop
 * test instead expects no native call at all. The configuration must be in place before Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/ads/QmAdLocation.h"
#include "services/ads/QmAdManager.h"
#include "services/core/PlatUtils.h"
#include "services/timer/QmTimer.h"
#include "tests/services/ServicesFixture.h"

using services::QmAdLocation;
using services::QmAdManager;
using services::QmUtils;
using services::RewardVideoCallBack;

namespace {

// The Android route, whose back-end's every step shows up in the test native component.
class QmAdManagerTest : public testsupport::ServicesFixture {
protected:
    // Sets the platform flag and the configuration answer before Start, then drops the calls made
    // during start-up, so that counts begin with the first ad request. A failed start is only
    // recorded, because ASSERT macros need a function returning void.
    QmAdManager& StartAndroid(const std::string& config) {
        services::PlatUtils::isAndroid = true;
        native->results["getLocalConfig"] = config;
        Start();
        EXPECT_TRUE(QmUtils::commonIsInit);
        native->calls.clear();
        return *QmUtils::adManager;
    }
    int Calls(const std::string& method) const {
        int n = 0;
        for (const auto& call : native->calls) n += call.method == method;
        return n;
    }
    // Keeps successes and failure messages apart, so a test can tell how often and in which way a
    // video ended.
    RewardVideoCallBack Recording() {
        return {[this] { ++paid; }, [this](const std::string& message) { failures.push_back(message); }};
    }
    // Sets the time since launch, not a step from the current time. It moves only the clock: no
    // frame runs.
    void SetElapsed(double seconds) { nowMs = kLaunchMs + static_cast<std::int64_t>(seconds * 1000); }

    int paid = 0;
    std::vector<std::string> failures;
};

TEST_F(QmAdManagerTest, NoAdBeforeTheFirstAdTimeInWholeSeconds) {
    QmAdManager& ads = StartAndroid(R"({"first_show_ad_time": 30})");
    // 29.9 s must not be rounded up to 30, while exactly 30 s is already enough.
    SetElapsed(29.9);
    ads.showBannerAd(QmAdLocation::Skin);
    EXPECT_EQ(Calls("showBanner"), 0);
    SetElapsed(30.0);
    ads.showBannerAd(QmAdLocation::Skin);
    // Also shows that the refused request made no native call of any kind, and stops the test
    // before the list is indexed if it is empty.
    ASSERT_EQ(native->calls.size(), 1u);
    // The request travels as one JSON string compared as text, so key order and number format
    // matter too.
    EXPECT_EQ(native->calls[0].args,
              std::vector<services::NativeValue>{std::string(
                  R"({"location":3,"isTimeRefresh":false,"parent":null,"left":-1.0,"top":-1.0,"right":-1.0,)"
                  R"("bottom":-1.0,"scale":1.0,"winSizeWidth":1920,"winSizeHeight":1080})")});
}

TEST_F(QmAdManagerTest, InterstitialsKeepTheirGapAndARefusalDoesNotMoveIt) {
    QmAdManager& ads = StartAndroid(R"({"interstitial_show_interval_time": 60})");
    struct Step {
        double at;
        int location;
        int shownSoFar;
    };
    // The request at 159 comes 59 s after the first and is refused. The one at 160 is a full 60 s
    // after the first and shows, which it could not if the refusal had restarted the gap. At 161
    // only 1 s has passed since the last showing.
    for (const Step& s : std::vector<Step>{{100, 3, 1}, {159, 3, 1}, {160, 3, 2}, {161, 3, 2}}) {
        SetElapsed(s.at);
        ads.showIntersititialAd(s.location);
        EXPECT_EQ(Calls("showInterstitial"), s.shownSoFar) << "at " << s.at << " s";
    }
}

TEST_F(QmAdManagerTest, LocationSwitchesRefuseAfterTheGapIsTakenAndOtherLocationsShow) {
    // Over matches the entry for location 6 and Game the one for location 4. Home and Skin have
    // none. A switch may be a boolean or the text "True".
    QmAdManager& ads = StartAndroid(R"({"interstitial_show_interval_time": 60,
        "ad_location_configs": [{"location": 6, "show_banner_ad": "True", "show_intersitial_ad": false},
                                {"location": 4, "show_banner_ad": false, "show_intersitial_ad": true}]})");
    engine::LogCapture log;
    ads.showIntersititialAd(QmAdLocation::Over);
    EXPECT_EQ(Calls("showInterstitial"), 0);
    EXPECT_TRUE(log.Contains("[QmCommon]:当前位置不显示插屏！"));
    SetElapsed(10);
    // Skin has no entry, so only the gap can hold this request back: 10 s of the 60 have passed.
    ads.showIntersititialAd(QmAdLocation::Skin);
    EXPECT_EQ(Calls("showInterstitial"), 0) << "the refused one took the gap";

    ads.showBannerAd(QmAdLocation::Game);
    EXPECT_EQ(Calls("showBanner"), 0);
    EXPECT_EQ(native->calls.back().method, "hideBanner") << "a banner switched off also hides the one on screen";
    EXPECT_EQ(native->calls.back().args, std::vector<services::NativeValue>{std::string()});
    ads.showBannerAd(QmAdLocation::Home);
    EXPECT_EQ(Calls("showBanner"), 1) << "a location without an entry shows banners";
}

TEST_F(QmAdManagerTest, BannersRefreshOnTheirPeriodUntilHidden) {
    QmAdManager& ads = StartAndroid(R"({"banner_refresh_time": 5})");
    ads.showBannerAd(QmAdLocation::Home);
    // Just past one period: the first banner plus the refresh at 5 s make two, and the next would
    // come only at 10 s.
    RunSeconds(5.05f);
    ASSERT_EQ(Calls("showBanner"), 2);
    EXPECT_NE(std::get<std::string>(native->calls.back().args[0]).find(R"("isTimeRefresh":true)"), std::string::npos);
    ads.hideBannerAd();
    // Long enough for two more refreshes, had the timer survived the hiding.
    RunSeconds(12);
    EXPECT_EQ(Calls("showBanner"), 2);
}

TEST_F(QmAdManagerTest, TheIconNeedsItsSwitchAndRefreshesNoFasterThanTheDefault) {
    struct Case {
        const char* config;
        bool shown;
        float period;
    };
    // A missing or zero refresh time switches the icon off. Otherwise the period is the larger of
    // the configured time and 15 s, so 2 becomes 15 and 20 stays 20.
    for (const Case& c : std::vector<Case>{{R"({"native_icon_refresh_time": 2})", true, 15},
                                           {R"({"native_icon_refresh_time": 20})", true, 20},
                                           {R"({"native_icon_refresh_time": 0})", false, 0},
                                           {"{}", false, 0}}) {
        // Each case needs a fresh launch to take up its own configuration.
        Relaunch();
        QmAdManager& ads = StartAndroid(c.config);
        ads.showNativeIconAd(services::QmAdParame(nullptr, 10, 20, -1, -1));
        EXPECT_EQ(Calls("showNativeIcon"), c.shown ? 1 : 0) << c.config;
        if (!c.shown) continue;
        // Reads the period from the timer itself, which spares running 15 or 20 s of frames per
        // case.
        auto timer = services::QmTimer::GetTimer(ads.adAgent->refreshIconTimer);
        ASSERT_TRUE(timer.has_value());
        EXPECT_FLOAT_EQ(timer->life, c.period) << c.config;
    }
}

TEST_F(QmAdManagerTest, AnInterstitialDelayPostponesTheShowing) {
    QmAdManager& ads = StartAndroid(R"({"interstitial_delay_show_time": 2})");
    ads.showIntersititialAd(QmAdLocation::Skin);
    EXPECT_EQ(Calls("showInterstitial"), 0);
    // Stops at 1.9 s, short of the 2 s delay; the next 0.2 s carry it past to 2.1 s.
    RunSeconds(1.9f);
    EXPECT_EQ(Calls("showInterstitial"), 0);
    RunSeconds(0.2f);
    EXPECT_EQ(Calls("showInterstitial"), 1);
}

TEST_F(QmAdManagerTest, TheAutomaticInterstitialGoesThroughTheGates) {
    StartAndroid(R"({"interval_time_show_cp": 30, "first_show_ad_time": 45})");
    // The automatic attempt comes every 30 s. The one at 30 s falls before the 45 s limit and is
    // refused; the one at 60 s passes, so a refusal must not end the repetition.
    RunSeconds(30.05f);
    EXPECT_EQ(Calls("showInterstitial"), 0) << "still within the first-ad time";
    RunSeconds(30);
    EXPECT_EQ(Calls("showInterstitial"), 1);
}

TEST_F(QmAdManagerTest, MalformedLocationSwitchesAreLoggedAndTheLayerStillInitialises) {
    // In turn: a missing switch, text that is no boolean, the same location listed twice, and a
    // value that is not an array.
    for (const char* configs : {R"([{"location": 1, "show_banner_ad": true}])",
                                R"([{"location": 1, "show_banner_ad": true, "show_intersitial_ad": "yes"}])",
                                R"([{"location": 1, "show_banner_ad": true, "show_intersitial_ad": true},
                                    {"location": 1, "show_banner_ad": false, "show_intersitial_ad": true}])",
                                R"("not an array")"}) {
        Relaunch();
        engine::LogCapture log;
        services::PlatUtils::isAndroid = true;
        native->results["getLocalConfig"] = std::string(R"({"ad_location_configs": )") + configs + "}";
        Start();
        EXPECT_TRUE(QmUtils::commonIsInit) << configs;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QmCommon]:erro 初始化安卓端工具类异常！ #msg=")) << configs;
    }
}

TEST_F(QmAdManagerTest, ARewardedVideoBeforeInitialisationFails) {
    services::PlatUtils::isAndroid = true;
    // Without a configuration the initialisation does not complete, yet the manager exists and
    // must answer through the failure callback at once, with no frame run in between.
    native->failingMethods.insert("getLocalConfig");
    Start();
    QmUtils::adManager->showReardVideoAd(Recording());
    EXPECT_EQ(failures, std::vector<std::string>{"激励视频加载失败！"});
    EXPECT_EQ(Calls("showVideo"), 0);
}

TEST_F(QmAdManagerTest, TheNativeOutcomePaysOnceAndALaterOneDoesNothing) {
    QmAdManager& ads = StartAndroid("{}");
    ads.showReardVideoAd(Recording());
    EXPECT_EQ(Calls("showVideo"), 1);
    // An outcome can come in through this method or through the native double's answer. Frames run
    // before each check, so that a late delivery would be noticed.
    QmUtils::instance->rewardVideoAdCallBack(R"({"code":1,"msg":""})");
    RunFrames(2);
    EXPECT_EQ(paid, 1);
    // The request is already settled, so a repeated success by either route must not pay again.
    QmUtils::instance->rewardVideoAdCallBack(R"({"code":1,"msg":""})");
    native->AnswerRewardVideo(R"({"code":1,"msg":""})");
    RunFrames(2);
    EXPECT_EQ(paid, 1);

    // A new request takes a new outcome: code 0 passes its message to the failure callback and
    // leaves paid at 1.
    ads.showReardVideoAd(Recording());
    native->AnswerRewardVideo(R"({"code":0,"msg":"用户关闭了视频"})");
    RunFrames(2);
    EXPECT_EQ(failures, std::vector<std::string>{"用户关闭了视频"});
    EXPECT_EQ(paid, 1);
}

TEST_F(QmAdManagerTest, ARewardedVideoOwnerThatIsGoneHearsNothing) {
    QmAdManager& ads = StartAndroid("{}");
    engine::GameObject& screen = engine::GameObject::Create("Screen");
    // The token ties the callbacks to the screen object, so a success that arrives after its
    // destruction must be dropped.
    ads.showReardVideoAd(RewardVideoCallBack([this] { ++paid; }, nullptr, screen.Token()));
    engine::GameObject::Destroy(&screen);
    // Lets the destruction take effect before the answer arrives.
    RunFrames(1);
    native->AnswerRewardVideo(R"({"code":1,"msg":""})");
    RunFrames(2);
    EXPECT_EQ(paid, 0);
}

TEST_F(QmAdManagerTest, OnTheDesktopAVideoPaysAtOnceAndBannersUseTheDevelopmentView) {
    int built = 0;
    // Counts how many times the banner view is built, since finding one by name would not tell one
    // from two.
    engine::Resources::RegisterTemplate("QmAdManagerTest/Banner", [&built](engine::GameObject&) { ++built; });
    WriteConfig("{}");
    QmUtils& utils = Start();
    utils.nativeBannerTemplate = "QmAdManagerTest/Banner";
    QmUtils::adManager->showReardVideoAd(Recording());
    // Checked before any frame runs, as the desktop route pays within the call.
    EXPECT_EQ(paid, 1);
    QmUtils::adManager->showBannerAd(QmAdLocation::Home);
    // The second request builds a view of its own, yet a single hideBannerAd must leave none to be
    // found.
    QmUtils::adManager->showBannerAd(QmAdLocation::Home);
    RunFrames(1);
    EXPECT_EQ(built, 2);
    EXPECT_NE(engine::GameObject::Find("Banner(Clone)"), nullptr);
    QmUtils::adManager->hideBannerAd();
    RunFrames(1);
    EXPECT_EQ(engine::GameObject::Find("Banner(Clone)"), nullptr);
    EXPECT_TRUE(native->calls.empty());
}

}  // namespace
