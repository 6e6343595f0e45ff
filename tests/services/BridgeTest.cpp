/*
 * Checks both directions of the native bridge with a recorder in the place of the native
 * component. Calls go from AndroidJavaClassHelper through the installed bridge to a class that is
 * opened on first use, and failures come back as a logged error and an empty or false result.
 * Reward video answers come the other way: they are queued and reach the one outstanding request
 * in a later engine frame. Tests therefore call Show, then answer, then run a frame, in that
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "services/ads/NativeRewardVideo.h"
#include "services/bridge/AndroidJavaClassHelper.h"
#include "services/bridge/NativeBridge.h"
#include "services/timer/QmTimer.h"
#include "tests/services/RecordingNativeBridge.h"
#include "tests/support/EngineFixture.h"

using services::AndroidJavaClassHelper;
using services::NativeBridge;
using services::NativeRewardVideo;
using services::NativeValue;
using services::RewardVideoCallBack;
using testsupport::RecordedCall;

namespace {

class BridgeTest : public support::EngineFixture {
protected:
    void SetUp() override { NativeBridge::Install(native); }

    // A request that counts what it hears.
    RewardVideoCallBack Counting() {
        // The callbacks write to the fixture's counters. The last member is the owner; with none
        // set, the request is not tied to the life of another object.
        return {[this] { ++successes; }, [this](const std::string& message) { failures.push_back(message); }, nullptr};
    }

    // The fixture holds its own reference, so the recorded calls stay readable even after a test
    // installs another bridge or none.
    std::shared_ptr<testsupport::RecordingNativeBridge> native = std::make_shared<testsupport::RecordingNativeBridge>();
    int successes = 0;
    std::vector<std::string> failures;
};

TEST_F(BridgeTest, StaticCallsReachTheNativeClassWithTheirExactArguments) {
    const std::string banner = R"({"location":1,"isTimeRefresh":false})";
    // The table is both input and expected record. Only the method and arguments are passed to
    // CallStatic; the class name in the record has to come from the helper.
    const std::vector<RecordedCall> cases = {
        {"aa.b.c.a", "eventLevel", {3, std::string("start")}},
        {"aa.b.c.a", "eventLevel", {12, std::string("fail"), std::string("nitroridge")}},
        {"aa.b.c.a", "eventWithNameAndIntValue", {std::string("coins"), 2.5f}},
        {"aa.b.c.a", "showBanner", {banner}},
        {"aa.b.c.a", "hideBanner", {std::string("")}},
        {"aa.b.c.a", "vibrateShort", {}},
    };
    for (const RecordedCall& c : cases) EXPECT_TRUE(AndroidJavaClassHelper::CallStatic(c.method, c.args)) << c.method;
    EXPECT_EQ(native->calls, cases);
    EXPECT_EQ(native->opened, std::vector<std::string>{"aa.b.c.a"}) << "the class is opened once and kept";
}

TEST_F(BridgeTest, TypedCallsReturnTheResultOrNothingAfterLoggingTheFailure) {
    native->results["getLocalConfig"] = std::string(R"({"app_id":"demo"})");
    native->results["getVersionCode"] = 7;  // asked for as text below: a type mismatch
    native->failingMethods.insert("gameExit");

    EXPECT_EQ(AndroidJavaClassHelper::CallStatic<std::string>("getLocalConfig"), R"({"app_id":"demo"})");

    struct Case {
        const char* what;
        std::function<bool()> call;  // true when the call reported success
    };
    // The case that removes the bridge comes last, since after it the others would fail for that
    // reason and not for their own.
    const std::vector<Case> failing = {
        {"method throws", [] { return AndroidJavaClassHelper::CallStatic("gameExit"); }},
        {"result of another type",
         [] { return AndroidJavaClassHelper::CallStatic<std::string>("getVersionCode").has_value(); }},
        {"no native component",
         [] {
             NativeBridge::Install(nullptr);
             return AndroidJavaClassHelper::CallStatic<std::string>("getLocalConfig").has_value();
         }},
    };
    for (const Case& c : failing) {
        // A new capture for each case, so an error logged by an earlier one can't satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "JNI Call Error")) << c.what;
    }
}

TEST_F(BridgeTest, AMissingClassFailsTheCallAndIsLookedUpAgainNextTime) {
    native->classMissing = true;
    engine::LogCapture log;
    EXPECT_FALSE(AndroidJavaClassHelper::CallStatic("showInterstitial"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "JNI Call Error"));
    EXPECT_TRUE(native->calls.empty());

    native->classMissing = false;
    EXPECT_TRUE(AndroidJavaClassHelper::CallStatic("showInterstitial"));
    // Both attempts reached the lookup, so a failed one is not remembered, while only the second
    // led to a call.
    EXPECT_EQ(native->opened.size(), 2u);
    EXPECT_EQ(native->calls.size(), 1u);
}

TEST_F(BridgeTest, RewardAnswerArrivesOnTheMainThreadOnceAndALateOneIsIgnored) {
    NativeRewardVideo::Show(Counting());
    ASSERT_EQ(native->calls.size(), 1u);
    EXPECT_EQ(native->calls[0].method, "showVideo");
    EXPECT_TRUE(native->calls[0].args.empty());

    native->AnswerRewardVideo(R"({"code":1,"msg":""})");
    EXPECT_EQ(successes, 0) << "nothing runs on the native thread";
    // The frame is what delivers the answer; until then it waits in a queue, and the game's
    // callbacks run only on the engine's side.
    engine.RunFrame(1 / 60.f);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(NativeRewardVideo::Outstanding());

    engine::LogCapture log;
    // The first answer ended the request, so this one finds nobody: it is logged as a warning and
    // calls neither callback.
    native->AnswerRewardVideo(R"({"code":1,"msg":""})");
    engine.RunFrame(1 / 60.f);
    EXPECT_EQ(successes, 1) << "no request is outstanding";
    EXPECT_TRUE(failures.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "ignored"));
}

TEST_F(BridgeTest, AnswerOfAnyOtherShapeFailsTheReward) {
    const std::string malformed(NativeRewardVideo::kMalformed);
    struct Case {
        std::string answer;
        std::string failure;
    };
    // Only an integer code with a text msg is well formed, and its msg is then passed on as the
    // failure. 1.0, true and "1" would all turn into 1 under a loose conversion, and 4294967297 is
    // 2^32 + 1, which cut to 32 bits is also 1. Accepting them would grant a reward.
    const std::vector<Case> cases = {
        {R"({"code":0,"msg":"closed early"})", "closed early"},
        // Nested past what any message needs: refused before it is built.
        {R"({"code":1,"msg":"","x":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}", malformed},
        {"not json", malformed},
        {R"([1,""])", malformed},
        {R"({"code":"1","msg":""})", malformed},
        {R"({"code":1.0,"msg":""})", malformed},
        {R"({"code":true,"msg":""})", malformed},
        {R"({"code":4294967297,"msg":""})", malformed},
        {R"({"code":1})", malformed},
        {R"({"msg":"ok"})", malformed},
        {R"({"code":1,"msg":null})", malformed},
    };
    // Each case makes its own request and expects exactly one failure, so a bad answer also ends
    // the request and doesn't leave it waiting.
    for (const Case& c : cases) {
        failures.clear();
        NativeRewardVideo::Show(Counting());
        native->AnswerRewardVideo(c.answer);
        engine.RunFrame(1 / 60.f);
        EXPECT_EQ(failures, std::vector<std::string>{c.failure}) << c.answer.substr(0, 60);
    }
    EXPECT_EQ(successes, 0);
}

TEST_F(BridgeTest, EachRequestHearsAtMostOnceAndOnlyItsOwnAnswer) {
    // An answer queued before a request belongs to an earlier one.
    native->AnswerRewardVideo(R"({"code":1,"msg":""})");
    NativeRewardVideo::Show(Counting());
    engine.RunFrame(1 / 60.f);
    // The frame used up the early answer without giving it to the new request, which goes on
    // waiting for its own.
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(NativeRewardVideo::Outstanding());

    // A newer request replaces it, and the replaced one is told.
    NativeRewardVideo::Show(Counting());
    // The replaced request is told inside Show, before another frame runs.
    EXPECT_EQ(failures, std::vector<std::string>{std::string(NativeRewardVideo::kReplaced)});

    // A request whose owner is gone hears nothing.
    auto owner = std::make_shared<engine::LifeToken>();
    RewardVideoCallBack owned = Counting();
    owned.owner = owner;
    NativeRewardVideo::Show(owned);
    // The token object still exists, as the test holds it; the cleared flag is what silences the
    // request.
    owner->alive = false;
    native->AnswerRewardVideo(R"({"code":1,"msg":""})");
    engine.RunFrame(1 / 60.f);
    EXPECT_EQ(successes, 0);
    // One entry from each of the two replaced requests: the second Show replaced the first
    // request, and the owned one replaced the second. The owned request added nothing.
    EXPECT_EQ(failures.size(), 2u) << "only the replaced request heard";

    // Without a native component the request fails at once.
    NativeBridge::Install(nullptr);
    failures.clear();
    NativeRewardVideo::Show(Counting());
    // There is no frame between Show and this check, so the failure comes from inside the call,
    // and nothing stays outstanding that could block a later request.
    EXPECT_EQ(failures, std::vector<std::string>{std::string(NativeRewardVideo::kLoadFailed)});
    EXPECT_FALSE(NativeRewardVideo::Outstanding());
}

}  // namespace
