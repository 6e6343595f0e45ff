#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/ads/QmAdManager.h"
#include "services/core/ConfigValue.h"
#include "services/core/PlatUtils.h"
#include "services/core/QmTool.h"
#include "services/storage/QMLocalStorage.h"
#include "tests/services/ServicesFixture.h"

using services::PlatUtils;
using services::QmConfigError;
using services::QmJson;
using services::QmUtils;

namespace {

class QmUtilsTest : public testsupport::ServicesFixture {};

TEST_F(QmUtilsTest, DesktopStartUpTakesTheTestSectionAndInitialisesWithoutAnAnalyticsAddress) {
    engine::LogCapture log;
    WriteConfig(R"({"is_privacy": true})", "app-7");
    QmUtils& utils = Start();
    EXPECT_EQ(QmUtils::instance.Get(), &utils);
    EXPECT_EQ(QmUtils::configJsonData, QmJson::parse(R"({"is_privacy": true})"));
    EXPECT_EQ(QmUtils::config->otherConfig.pn_app_id, "app-7");
    EXPECT_TRUE(QmUtils::config->debugConfig.has_value());
    EXPECT_EQ(QmUtils::luanch_time, kLaunchMs);
    ASSERT_NE(QmUtils::adManager, nullptr);
    ASSERT_NE(QmUtils::qmTool, nullptr);
    EXPECT_TRUE(QmUtils::commonIsInit) << "a failed login still initialises the layer";
    // Nothing to fetch without an address: said, but not as a failure.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[QmCommon]:测试模式拉取配置失败"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "测试模式拉取配置失败"));
    EXPECT_TRUE(log.Contains("[QmCommon]:组件配置初始化完成，执行广告配置初始化！"));
    EXPECT_TRUE(native->calls.empty());
}

TEST_F(QmUtilsTest, ABrokenConfigurationResourceLeavesTheLayerStartedButNotInitialised) {
    const std::vector<std::string> resources = {
        R"({"test": {}})",                            // no "other"
        R"({"other": {}, "test": {}})",               // no "pn_app_id"
        R"({"other": {"pn_app_id": "a"}})",           // no "test"
        R"({"other": {"pn_app_id": "a"}, "test": )",  // not JSON
        // Nested 100,000 deep: once a crash at every start.
        R"({"other": {"pn_app_id": "a"}, "test": {"x": )" + std::string(100'000, '[') + std::string(100'000, ']') +
            "}}",
    };
    for (const std::string& text : resources) {
        Relaunch();
        engine::LogCapture log;
        WriteRawConfig(text);
        Start();
        const std::string shown = text.substr(0, 60);
        EXPECT_FALSE(QmUtils::commonIsInit) << shown;
        EXPECT_NE(QmUtils::adManager, nullptr) << shown;
        EXPECT_EQ(QmUtils::qmTool, nullptr) << shown;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QmCommon]:本地配置验证失败，请先检查本地配置！")) << shown;
        EXPECT_FALSE(QmUtils::checkCommonIsInit());
    }
}

TEST_F(QmUtilsTest, ASecondComponentOnlyMovesTheLaunchTime) {
    QmUtils& first = StartWith("{}");
    AdvanceSeconds(42);
    Start();
    EXPECT_EQ(QmUtils::instance.Get(), &first);
    EXPECT_EQ(QmUtils::luanch_time, kLaunchMs + 42'000);
}

TEST_F(QmUtilsTest, AndroidStartUpReadsTheNativeConfigurationAndInitialisesAtOnce) {
    PlatUtils::isAndroid = true;
    native->results["getLocalConfig"] = std::string(R"({"app_id": "a1", "channel": "huawei", "is_more_game": "True"})");
    Start();
    EXPECT_TRUE(QmUtils::commonIsInit);
    EXPECT_EQ(PlatUtils::native_channel, "huawei");
    EXPECT_EQ(QmUtils::config->androidConfig->appId, "a1");
    EXPECT_EQ(QmUtils::config->androidConfig->version, "1.0.0");
    EXPECT_TRUE(QmUtils::getConfigBooleanValue("is_more_game", false));
    ASSERT_FALSE(native->calls.empty());
    EXPECT_EQ(native->calls.front().method, "getLocalConfig");
    EXPECT_EQ(native->opened.front(), "aa.b.c.a");
}

TEST_F(QmUtilsTest, AndroidWithoutUsableNativeConfigurationStaysUninitialised) {
    PlatUtils::isAndroid = true;
    for (const std::optional<std::string>& answer :
         {std::optional<std::string>(""), std::optional<std::string>("[1,2]"), std::optional<std::string>()}) {
        Relaunch();
        PlatUtils::isAndroid = true;
        native->results.clear();
        native->failingMethods.clear();
        if (answer)
            native->results["getLocalConfig"] = *answer;
        else
            native->failingMethods.insert("getLocalConfig");
        Start();
        EXPECT_FALSE(QmUtils::commonIsInit) << answer.value_or("(call fails)");
        EXPECT_FALSE(QmUtils::configJsonData.has_value());
    }
}

// ---- configuration queries ----

TEST_F(QmUtilsTest, QueriesReadTheTextFormOfEachValue) {
    StartWith(R"({"b_json": true, "b_text": "true", "b_title": "True", "b_upper": " FALSE ", "b_false": false,
                  "i_text": "12", "i_json": 12, "i_neg": "-3", "i_float": 12.5, "i_word": "twelve", "i_bool": true,
                  "f_text": "2.5", "f_int": 3, "f_word": "x", "f_hex": "0x10",
                  "s_int": 7, "s_float": 0.1, "s_bool": false, "s_obj": {"a": 1}, "s_arr": [1]})");
    struct BoolCase {
        const char* key;
        std::optional<bool> expected;
    };  // nothing: throws
    for (const BoolCase& c : std::vector<BoolCase>{{"b_json", true},
                                                   {"b_text", true},
                                                   {"b_title", true},
                                                   {"b_upper", false},
                                                   {"b_false", false},
                                                   {"i_json", std::nullopt},
                                                   {"i_text", std::nullopt}}) {
        if (c.expected)
            EXPECT_EQ(QmUtils::getConfigBooleanValue(c.key, !*c.expected), *c.expected) << c.key;
        else
            EXPECT_THROW(QmUtils::getConfigBooleanValue(c.key, false), QmConfigError) << c.key;
    }
    struct IntCase {
        const char* key;
        std::optional<int> expected;
    };
    for (const IntCase& c : std::vector<IntCase>{{"i_text", 12},
                                                 {"i_json", 12},
                                                 {"i_neg", -3},
                                                 {"i_float", std::nullopt},
                                                 {"i_word", std::nullopt},
                                                 {"i_bool", std::nullopt}}) {
        if (c.expected)
            EXPECT_EQ(QmUtils::getConfigIntValue(c.key, 0), *c.expected) << c.key;
        else
            EXPECT_THROW(QmUtils::getConfigIntValue(c.key, 0), QmConfigError) << c.key;
    }
    struct FloatCase {
        const char* key;
        std::optional<float> expected;
    };
    for (const FloatCase& c : std::vector<FloatCase>{
             {"f_text", 2.5f}, {"f_int", 3.f}, {"i_text", 12.f}, {"f_word", std::nullopt}, {"f_hex", std::nullopt}}) {
        if (c.expected)
            EXPECT_FLOAT_EQ(QmUtils::getConfigFloatValue(c.key, 0), *c.expected) << c.key;
        else
            EXPECT_THROW(QmUtils::getConfigFloatValue(c.key, 0), QmConfigError) << c.key;
    }
    struct TextCase {
        const char* key;
        const char* expected;
    };
    for (const TextCase& c : std::vector<TextCase>{{"s_int", "7"},
                                                   {"s_float", "0.1"},
                                                   {"s_bool", "False"},
                                                   {"s_obj", "JsonData"},
                                                   {"s_arr", "JsonData"},
                                                   {"i_text", "12"}}) {
        EXPECT_EQ(QmUtils::getConfigStrValue(c.key, "d"), c.expected) << c.key;
    }
    EXPECT_EQ(QmUtils::getConfigJsonArryValue("s_arr"), QmJson::parse("[1]"));
}

TEST_F(QmUtilsTest, MissingKeysGiveTheDefaultAndSayWhy) {
    StartWith("{}");
    engine::LogCapture log;
    EXPECT_EQ(QmUtils::getConfigIntValue("nope", -7), -7);
    EXPECT_FLOAT_EQ(QmUtils::getConfigFloatValue("nope", 1.5f), 1.5f);
    EXPECT_TRUE(QmUtils::getConfigBooleanValue("nope", true));
    EXPECT_EQ(QmUtils::getConfigStrValue("nope", "dflt"), "dflt");
    EXPECT_TRUE(QmUtils::getConfigJsonArryValue("nope").is_null());
    EXPECT_TRUE(log.Contains("[QmCommon]:配置中没有nope参数！"));
    EXPECT_TRUE(log.Contains("[QmCommon]:服务器不包含字段: nope，返回本地默认值: dflt"));
}

TEST_F(QmUtilsTest, QueriesBeforeStartUpAnswerWithTheirDefaults) {
    EXPECT_FALSE(QmUtils::checkConfigHashKey("is_privacy"));
    EXPECT_EQ(QmUtils::getConfigIntValue("auto_video_interval", -1), -1);
    EXPECT_EQ(QmUtils::getConfigStrValue("auto_video_type", "full_video"), "full_video");
}

TEST_F(QmUtilsTest, WithTheMasterSwitchOffNothingIsLoggedDefaultsComeBackAndVideosPay) {
    WriteConfig(R"({"i": 5})");
    QmUtils::openAd = false;
    engine::LogCapture log;
    Start();
    QmUtils::configJsonData = QmJson::parse(R"({"i": 5})");
    EXPECT_EQ(QmUtils::getConfigIntValue("i", 1), 1);
    QmUtils::showLog("anything", services::QmLogType::Error);
    int paid = 0;
    QmUtils::adManager->showReardVideoAd(services::RewardVideoCallBack([&] { ++paid; }, nullptr));
    EXPECT_EQ(paid, 1);
    for (const engine::LogRecord& record : log.Records()) {
        EXPECT_EQ(record.message.find("[QmCommon]"), std::string::npos) << record.message;
    }
}

TEST_F(QmUtilsTest, TheLogGateLetsInformationThroughOnlyWithTheSwitchAndMasksIdentifiers) {
    struct Case {
        bool directShowLog;
        services::QmLogType type;
        bool written;
    };
    for (const Case& c : std::vector<Case>{{false, services::QmLogType::Info, false},
                                           {false, services::QmLogType::Warn, false},
                                           {false, services::QmLogType::Error, true},
                                           {true, services::QmLogType::Info, true}}) {
        services::ServiceSettings::Current().directShowLog = c.directShowLog;
        engine::LogCapture log;
        QmUtils::showLog(R"(answer {"uid":734551,"uuid":"5f1c9a0e"} #uid=734551)", c.type);
        EXPECT_EQ(log.Contains("[QmCommon]:answer"), c.written);
        EXPECT_FALSE(log.Contains("734551"));
        EXPECT_FALSE(log.Contains("5f1c9a0e"));
    }
}

// ---- events ----

TEST_F(QmUtilsTest, InitialisationCallbacksWaitRunAtOnceOrAreDroppedBeforeTheTool) {
    int runs = 0;
    QmUtils::registerServerInitEvent([&] { ++runs; });
    WriteConfig("{}");
    services::ServiceSettings::Current().analyticsBaseUrl = "http://127.0.0.1:9/";  // login pending
    Start();
    EXPECT_FALSE(QmUtils::commonIsInit);
    std::vector<int> order;
    QmUtils::registerServerInitEvent([&] { order.push_back(1); });
    QmUtils::registerServerInitEvent([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    QmUtils::instance->emitServerInit();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    QmUtils::registerServerInitEvent([&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(runs, 0) << "registered before the platform tool existed";
}

TEST_F(QmUtilsTest, PrivacyCallbacksRunAtOnceOnlyAfterTheTermsWereAccepted) {
    struct Case {
        std::optional<int> stored;
        bool atOnce;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, false}, {0, false}, {1, true}}) {
        if (c.stored) services::QMLocalStorage::setIntItem(services::QMLocalStorage::ST_KEY_PRIVACY_PANEL, *c.stored);
        int runs = 0;
        QmUtils::registerPrivacyPanelCloseEvent([&] { ++runs; });
        EXPECT_EQ(runs, c.atOnce ? 1 : 0);
        QmUtils::emitPrivacyEvent();
        EXPECT_EQ(runs, 1);
        QmUtils::emitPrivacyEvent();
        EXPECT_EQ(runs, 1) << "the list is emptied";
    }
}

TEST_F(QmUtilsTest, UuidsAreFreshLowerCaseHexOfThirtyTwoDigits) {
    const std::string a = QmUtils::agenerteUUID(), b = QmUtils::agenerteUUID();
    EXPECT_NE(a, b);
    for (const std::string& id : {a, b}) {
        ASSERT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    }
}

TEST_F(QmUtilsTest, PlatformToolCallsReachTheNativeComponentOnAndroidAndAreOnlyLoggedElsewhere) {
    struct Step {
        std::function<void()> call;
        std::vector<testsupport::RecordedCall> android;
    };
    const std::string cls = "aa.b.c.a";
    const std::vector<Step> steps = {
        {[] { QmUtils::qmTool->vibrate(services::VibrateType::Short); }, {{cls, "vibrateShort", {}}}},
        {[] { QmUtils::qmTool->vibrate(services::VibrateType::Long); }, {{cls, "vibrateLong", {}}}},
        {[] { QmUtils::exitGame(); }, {{cls, "gameExit", {}}}},
        {[] { QmUtils::showQmRealNameAuthPanel(); }, {{cls, "showRealNameAuthPanel", {std::string()}}}},
        {[] { QmUtils::qmTool->jumpPravicy(); }, {{cls, "showPrivacyAgreement", {}}}},
    };
    for (bool android : {true, false}) {
        Relaunch();
        PlatUtils::isAndroid = android;
        native->results["getLocalConfig"] = std::string("{}");
        WriteConfig("{}");
        Start();
        for (const Step& step : steps) {
            native->calls.clear();
            step.call();
            EXPECT_EQ(native->calls, android ? step.android : std::vector<testsupport::RecordedCall>{});
        }
    }
}

TEST_F(QmUtilsTest, TheRealNamePanelObeysTheServerSwitch) {
    PlatUtils::isAndroid = true;
    native->results["getLocalConfig"] = std::string(R"({"qm_game_real_name": -1})");
    Start();
    native->calls.clear();
    QmUtils::showQmRealNameAuthPanel();
    EXPECT_TRUE(native->calls.empty());
}

}  // namespace
