/*
 * Runs the analytics layer against a local HTTP server and checks what it posts, what it stores
 * from the answers and when it stays silent. Each request's "data" field is parsed on the server
 * thread and kept under a mutex; the tests read copies while RunUntil runs engine frames so that
 * transfers can finish. Answers, settings and native results must be set before the start, because
 * starting already reads the configuration and logs in. On the Android route the events are read
 * from the recorded native calls instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "engine/core/Log.h"
#include "services/ads/PnAdStatus.h"
#include "services/ads/PnAdType.h"
#include "services/analytics/QmGameAnalytics.h"
#include "services/core/PlatUtils.h"
#include "services/storage/QMLocalStorage.h"
#include "tests/services/ClosedPort.h"
#include "tests/services/ServicesFixture.h"

using services::AdEventParameter;
using services::PnAdStatus;
using services::PnAdType;
using services::QmGameAnalytics;
using services::QmJson;
using services::QMLocalStorage;
using services::QmUtils;

namespace {

// One request as the server saw it. If the field is not valid JSON, data is a discarded value,
// which matches none of the expected members.
struct Post {
    std::string path;
    QmJson data;  // the "data" field, parsed
};

// The default is an immediate acceptance, enough for events and ad batches. It carries no uid, so
// a test that needs an accepted login must set its own answer.
struct Answer {
    int status = 200;
    std::string body = R"({"code":0})";
    int delayMs = 0;
};

// The maker's analytics endpoint, played by a server in a thread of this process on 127.0.0.1.
class QmAnalyticsTest : public testsupport::ServicesFixture {
protected:
    // The order matters: the routes are registered before the server listens, the port is bound
    // before the thread starts so that its number is known here, and the settings get the address
    // only once the server runs.
    void SetUp() override {
        ServicesFixture::SetUp();
        for (const char* path : {"/as/login/v2", "/ae/event", "/ae/glevel", "/ae/ad"}) {
            // Runs on a server thread, hence the lock. The post is recorded before the delay, so a
            // test can see a request whose answer is still on its way.
            server.Post(path, [this](const httplib::Request& req, httplib::Response& res) {
                Answer answer;
                {
                    std::lock_guard lock(mutex);
                    // With exceptions turned off, bad JSON gives a discarded value instead of
                    // throwing out of the handler.
                    posts.push_back({req.path, QmJson::parse(req.get_param_value("data"), nullptr, false)});
                    if (auto it = answers.find(req.path); it != answers.end()) answer = it->second;
                }
                // Sleeps on its own copy of the answer and outside the lock, so a slow answer
                // doesn't block Posts() or AnswerOn() on the test's thread.
                if (answer.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
                res.status = answer.status;
                res.set_content(answer.body, "application/json");
            });
        }
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        services::ServiceSettings& s = services::ServiceSettings::Current();
        // The address ends in a slash while the routes start with one, so the layer has to join
        // the two with a single slash for a post to be recorded.
        s.analyticsBaseUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
        s.httpConnectTimeoutMs = 2000;
        s.httpTimeoutMs = 3000;
    }

    void TearDown() override {
        // The transfers and their kept-alive connections go before the server they are connected to.
        EndEngine();
        // stop() makes listen_after_bind return, which lets join() finish. Without the join,
        // destroying a running std::thread would end the process.
        server.stop();
        serverThread.join();
    }

    // Holds for requests that arrive from now on; one already in the handler may have taken its
    // copy of the earlier answer.
    void AnswerOn(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex);
        answers[path] = std::move(answer);
    }
    // Returns a copy, because the server thread may append and move the elements while the test
    // looks at them.
    std::vector<Post> Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }
    std::vector<Post> PostsTo(const std::string& path) {
        std::vector<Post> out;
        for (Post& p : Posts()) {
            if (p.path == path) out.push_back(p);
        }
        return out;
    }
    // Frames (with a little real time for the server) until `done` or a wall-clock limit.
    bool RunUntil(const std::function<bool()>& done, double seconds = 8) {
        // The limit is real time, not engine time, since the server answers in real time. The
        // condition is tested before the first frame, so one that already holds costs no frame.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Started on the desktop route, with the login answered and the layer initialised.
    void StartLoggedIn(const std::string& test = "{}") {
        // The configuration must be written before Start, which reads it. commonIsInit also turns
        // true after a refused or failed login, so reaching the end here doesn't prove that a uid
        // was stored.
        WriteConfig(test);
        Start();
        ASSERT_TRUE(RunUntil([] { return QmUtils::commonIsInit; }));
    }
    // The members every payload ends with, for a device without a stored uuid or uid.
    static void ExpectCommonMembers(const QmJson& data) {
        // The uid is left out, because it changes once a login is accepted; tests that care check
        // it themselves.
        EXPECT_EQ(data["app_id"], "nitro-test-app");
        EXPECT_EQ(data["sdk_version"], "1.1.0");
        EXPECT_EQ(data["app_type"], 3);
        EXPECT_EQ(data["country"], "CN");
        EXPECT_EQ(data["uuid"].get<std::string>().size(), 32u);
        EXPECT_EQ(data["is_aes"], false);
    }
    // Names in the order the object holds them, so comparing the result checks the order of the
    // members as well as their presence.
    static std::vector<std::string> Keys(const QmJson& object) {
        std::vector<std::string> keys;
        for (auto& [key, value] : object.items()) keys.push_back(key);
        return keys;
    }
    static inline const std::vector<std::string> kCommon = {"app_id", "sdk_version", "app_type", "country",
                                                            "uuid",   "uid",         "is_aes"};
    // Takes the first list by value and appends to that copy, so kCommon can be passed on either
    // side: last for events, first for ad batches.
    static std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& rest) {
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // Guards posts and answers, which the server thread and the test's thread both use.
    std::mutex mutex;
    std::vector<Post> posts;
    std::map<std::string, Answer> answers;
};

TEST_F(QmAnalyticsTest, LoginPostsTheCommonMembersAndAnAcceptedAnswerSetsUidAndConfiguration) {
    AnswerOn("/as/login/v2",
             {200, R"({"code":0,"data":{"uid":734551},"app_data":{"is_privacy":true,"first_show_ad_time":5}})"});
    engine::LogCapture log;
    StartLoggedIn(R"({"is_privacy": false})");
    const std::vector<Post> logins = PostsTo("/as/login/v2");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(Keys(logins[0].data), kCommon);
    ExpectCommonMembers(logins[0].data);
    // Nothing is stored yet, so the first login goes out with the fallback -1; the uid from its
    // answer appears only in later payloads.
    EXPECT_EQ(logins[0].data["uid"], -1);

    EXPECT_EQ(QMLocalStorage::getIntItem(QMLocalStorage::ST_KEY_UID, -1), 734551);
    EXPECT_EQ(QmUtils::configJsonData, QmJson::parse(R"({"is_privacy":true,"first_show_ad_time":5})"));
    // The local configuration says false and so does the fallback, so true can only come from the
    // login answer.
    EXPECT_TRUE(QmUtils::getConfigBooleanValue("is_privacy", false));
    EXPECT_TRUE(log.Contains("[QmCommon]:测试模式拉取配置成功"));
    EXPECT_FALSE(log.Contains("734551")) << "the uid stays out of the log";

    // Stored after the start and still used by the next event, so the payload takes the uuid from
    // storage when it is built and not once at launch.
    QMLocalStorage::setStringItem(QMLocalStorage::ST_KEY_UUID, "device-uuid-1");
    QmGameAnalytics::EventWithName("x");
    ASSERT_TRUE(RunUntil([&] { return !PostsTo("/ae/event").empty(); }));
    EXPECT_EQ(PostsTo("/ae/event")[0].data["uuid"], "device-uuid-1");
    EXPECT_EQ(PostsTo("/ae/event")[0].data["uid"], 734551);
}

TEST_F(QmAnalyticsTest, ALoginAnswerOfAnyOtherShapeStoresNothingAndKeepsTheConfiguration) {
    // 400 KB of nesting in an answer otherwise accepted: it crashed the game at every start.
    const std::string deep =
        R"({"code":0,"data":{"uid":5},"app_data":{"x":)" + std::string(200'000, '[') + std::string(200'000, ']') + "}}";
    // Acceptance is all or nothing: the body whose app_data is a list has a usable uid, yet that
    // uid must not be stored either. 99999999999 is a number but exceeds a 32-bit int, whose
    // largest value is 2147483647.
    for (const std::string& body : std::vector<std::string>{
             "not json", "[1]", R"({"code":1,"data":{"uid":5},"app_data":{"x":1}})", R"({"code":"0","data":{"uid":5}})",
             R"({"code":0,"app_data":{"x":1}})", R"({"code":0,"data":{"uid":"5"},"app_data":{"x":1}})",
             R"({"code":0,"data":{"uid":5},"app_data":[1]})",
             R"({"code":0,"data":{"uid":99999999999},"app_data":{"x":1}})", deep}) {
        // Each body needs a launch of its own, because the login under test is the one made at the
        // start.
        Relaunch();
        QMLocalStorage::setIntItem(QMLocalStorage::ST_KEY_UID, -1);
        AnswerOn("/as/login/v2", {200, body});
        StartLoggedIn(R"({"is_privacy": false})");
        // Only the first 60 characters go into the message, or the nested body would print 400 KB.
        EXPECT_EQ(QMLocalStorage::getIntItem(QMLocalStorage::ST_KEY_UID, -1), -1) << body.substr(0, 60);
        EXPECT_EQ(QmUtils::configJsonData, QmJson::parse(R"({"is_privacy": false})")) << body.substr(0, 60);
    }
}

// Covers an HTTP error, a refused connection and a timeout. In each case the login made at the
// start must log an error and still let the layer initialise, and a second, explicit login must
// call back exactly once with false.
TEST_F(QmAnalyticsTest, TransportFailuresReachTheLoginCallbackOnceAndTheLayerStillInitialises) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"404",
         [this] {
             AnswerOn("/as/login/v2", {404, "missing"});
         }},
        {"unreachable",
         [] {
             services::ServiceSettings::Current().analyticsBaseUrl =
                 "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());
         }},
        {"slow",
         [this] {
             // The client gives up after 300 ms and the server answers after 1500. The body would
             // be valid, so a stored uid would show that the timeout was not respected.
             services::ServiceSettings::Current().httpTimeoutMs = 300;
             AnswerOn("/as/login/v2", {200, R"({"code":0,"data":{"uid":1}})", 1500});
         }},
    };
    for (const Case& c : cases) {
        Relaunch();
        c.arrange();
        engine::LogCapture log;
        StartLoggedIn();
        // A configured address that fails is a failure.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QmCommon]:测试模式拉取配置失败")) << c.name;
        std::vector<bool> heard;
        QmGameAnalytics::login([&](bool ok, const std::string&) { heard.push_back(ok); });
        ASSERT_TRUE(RunUntil([&] { return !heard.empty(); })) << c.name;
        // Ten more frames give a second callback the chance to show up; the list would then hold
        // two entries.
        RunFrames(10);
        EXPECT_EQ(heard, std::vector<bool>{false}) << c.name;
        EXPECT_EQ(QMLocalStorage::getIntItem(QMLocalStorage::ST_KEY_UID, -1), -1) << c.name;
        // The cases share one test, so the address, the timeout and the answer are put back by
        // hand before the next one.
        services::ServiceSettings::Current().analyticsBaseUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
        services::ServiceSettings::Current().httpTimeoutMs = 3000;
        AnswerOn("/as/login/v2", {});
    }
}

TEST_F(QmAnalyticsTest, LevelEventsPostTheirStatusCodeTimeAndCommonMembers) {
    StartLoggedIn();
    // Read before the events are made: the payload must carry the time of the event, however many
    // frames pass until it is posted.
    const std::int64_t madeAt = nowMs;
    QmGameAnalytics::GameStart(4);
    QmGameAnalytics::GameWin(4);
    QmGameAnalytics::GameFail(7);
    ASSERT_TRUE(RunUntil([&] { return PostsTo("/ae/glevel").size() == 3; }));
    std::map<int, int> statusByLevel;
    std::vector<int> statuses;
    for (const Post& p : PostsTo("/ae/glevel")) {
        EXPECT_EQ(Keys(p.data), Then({"level_id", "status", "time"}, kCommon));
        EXPECT_EQ(p.data["time"], madeAt);
        // Packs status and level into one number: start of level 4 is 1 * 100 + 4 = 104, the win
        // is 204 and the failure of level 7 is 307. They are sorted before the comparison because
        // the three transfers may arrive in any order.
        statuses.push_back(p.data["status"].get<int>() * 100 + p.data["level_id"].get<int>());
        ExpectCommonMembers(p.data);
    }
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (std::vector<int>{104, 204, 307}));
    // GameFail(7) came last and left the current level alone.
    EXPECT_EQ(QmGameAnalytics::cur_level, 4);
}

TEST_F(QmAnalyticsTest, LevelRecordsCarryAStatusCodeOnlyForTheFourKnownStatuses) {
    struct Case {
        const char* status;
        std::optional<int> code;
    };
    // An unknown status leaves the member out instead of sending a made-up code; the rest of the
    // record is still built.
    for (const Case& c :
         std::vector<Case>{{"start", 1}, {"complete", 2}, {"fail", 3}, {"skip", 4}, {"pause", std::nullopt}}) {
        const QmJson json = services::EventLevelInfo(c.status, 9).toJsonData();
        EXPECT_EQ(json.contains("status"), c.code.has_value()) << c.status;
        if (c.code) {
            EXPECT_EQ(json["status"], *c.code) << c.status;
        }
        // No frame has run in this test, so the clock still shows the launch time.
        EXPECT_EQ(json["time"], kLaunchMs);
    }
}

// Each post is awaited before the next event is made, so events[i] belongs to the i-th call;
// parallel transfers could arrive in another order.
TEST_F(QmAnalyticsTest, CustomEventsPostTheirValueAndItsKind) {
    StartLoggedIn();
    QmGameAnalytics::EventWithName("点击了互推");
    ASSERT_TRUE(RunUntil([&] { return PostsTo("/ae/event").size() == 1; }));
    QmGameAnalytics::EventWithNameAndstringValue("s", "text");
    ASSERT_TRUE(RunUntil([&] { return PostsTo("/ae/event").size() == 2; }));
    QmGameAnalytics::EventWithNameAndIntValue("n", 2.5f);
    ASSERT_TRUE(RunUntil([&] { return PostsTo("/ae/event").size() == 3; }));
    QmGameAnalytics::EventWithNameAndJsonValue("j", QmJson::parse(R"({"b":1,"a":[2]})", nullptr, true));
    ASSERT_TRUE(RunUntil([&] { return PostsTo("/ae/event").size() == 4; }));

    const std::vector<Post> events = PostsTo("/ae/event");
    EXPECT_EQ(Keys(events[0].data), Then({"event_key", "event_type", "event_value_type"}, kCommon));
    EXPECT_EQ(events[0].data["event_key"], "点击了互推");
    EXPECT_EQ(events[0].data["event_type"], 2);
    EXPECT_EQ(events[0].data["event_value_type"], 0);
    struct Expected {
        QmJson value;
        int type;
    };
    // Text has kind 2, a number 1 and JSON 3; the event with only a name had kind 0 and no
    // event_value member. JSON travels as text with its members in their given order, "b" before
    // "a". 2.5 is exact in binary, so the float compares equal to the double.
    const std::vector<Expected> valued = {{"text", 2}, {2.5, 1}, {R"({"b":1,"a":[2]})", 3}};
    for (size_t i = 0; i < valued.size(); ++i) {
        const QmJson& data = events[i + 1].data;
        EXPECT_EQ(Keys(data), Then({"event_key", "event_type", "event_value", "event_value_type"}, kCommon));
        EXPECT_EQ(data["event_value"], valued[i].value) << i;
        EXPECT_EQ(data["event_value_type"], valued[i].type) << i;
    }
}

TEST_F(QmAnalyticsTest, AnAcceptedBatchRemovesExactlyTheEventsItCarried) {
    StartLoggedIn();
    // The answer is held back for 300 ms so that the next two events and the second
    // processEventAdQueue fall into the time when the first batch is under way.
    AnswerOn("/ae/ad", {200, R"({"code":0})", 300});
    const std::string madeAt = std::to_string(nowMs);
    QmGameAnalytics::EventAdWithObj(static_cast<int>(PnAdType::BANNER), static_cast<int>(PnAdStatus::SHOW_SUCCESS),
                                    AdEventParameter(""));
    QmGameAnalytics::EventAdWithObj(static_cast<int>(PnAdType::REWARD_VIDEO), static_cast<int>(PnAdStatus::REWARD_FAIL),
                                    AdEventParameter("ad-9", 4, "closed", "t"));
    QmGameAnalytics::EventAd(static_cast<int>(PnAdType::INTERSTITIAL), static_cast<int>(PnAdStatus::CLICK));
    QmGameAnalytics::processEventAdQueue();
    QmGameAnalytics::EventAd(1, 0);
    QmGameAnalytics::EventAd(1, 1);
    QmGameAnalytics::processEventAdQueue();  // in flight: nothing more is sent
    ASSERT_TRUE(RunUntil([] { return !QmGameAnalytics::isProcessQueue; }));
    // Three events went out and two were added meanwhile. Clearing the whole list on acceptance
    // would lose those two, so only the three that were sent may go.
    EXPECT_EQ(QmGameAnalytics::eventAdList.size(), 2u);
    ASSERT_EQ(PostsTo("/ae/ad").size(), 1u);

    const QmJson data = PostsTo("/ae/ad")[0].data;
    EXPECT_EQ(Keys(data), Then(kCommon, {"ad_data"}));
    // ad_data is a string that holds JSON, so it has to be parsed a second time.
    const QmJson list = QmJson::parse(data["ad_data"].get<std::string>());
    ASSERT_EQ(list.size(), 3u);
    // Comparing the dumped text fixes the order of the members too. An event made with a parameter
    // object has an ad_info, while the third, made by EventAd, has neither ad_info nor ad_id.
    EXPECT_EQ(list[0].dump(), R"({"ad_type":1,"ad_status":3,"ad_info":{"adId":""},"time":)" + madeAt + "}");
    EXPECT_EQ(
        list[1].dump(),
        R"({"ad_type":3,"ad_status":7,"ad_id":"ad-9","ad_info":{"adId":"ad-9","code":4,"msg":"closed","tag":"t"},"time":)" +
            madeAt + "}");
    EXPECT_EQ(list[2].dump(), R"({"ad_type":2,"ad_status":5,"time":)" + madeAt + "}");
}

TEST_F(QmAnalyticsTest, ARefusedBatchKeepsEveryEventForTheNextTick) {
    StartLoggedIn();
    for (const char* answer : {R"({"code":3})", "oops"}) {
        AnswerOn("/ae/ad", {200, answer});
        QmGameAnalytics::EventAd(1, 3);
        // One event in the first round and two in the second, because the refused one is still
        // queued. The flag must also clear after a refusal, or no later batch could be sent.
        const size_t queued = QmGameAnalytics::eventAdList.size();
        QmGameAnalytics::processEventAdQueue();
        ASSERT_TRUE(RunUntil([] { return !QmGameAnalytics::isProcessQueue; }));
        EXPECT_EQ(QmGameAnalytics::eventAdList.size(), queued) << answer;
    }
}

// 9.8 seconds stay just short of the interval and 0.4 more go just past it. The login answer
// carries a uid here, which the default answer lacks.
TEST_F(QmAnalyticsTest, TheUploadTimerSendsQueuedEventsEveryTenSecondsAfterALogin) {
    AnswerOn("/as/login/v2", {200, R"({"code":0,"data":{"uid":12}})"});
    StartLoggedIn();
    QmGameAnalytics::EventAd(7, 3);
    RunSeconds(9.8f);
    EXPECT_TRUE(PostsTo("/ae/ad").empty());
    RunSeconds(0.4f);
    ASSERT_TRUE(RunUntil([] { return QmGameAnalytics::eventAdList.empty(); }));
}

TEST_F(QmAnalyticsTest, WithoutAnAddressOrInTheEditorNothingIsEverSent) {
    for (bool editor : {false, true}) {
        Relaunch();
        services::ServiceSettings::Current().analyticsBaseUrl =
            editor ? services::ServiceSettings::Current().analyticsBaseUrl : "";
        services::PlatUtils::isDebug = editor;
        WriteConfig("{}");
        Start();
        EXPECT_TRUE(QmUtils::commonIsInit);
        std::vector<bool> heard;
        QmGameAnalytics::login([&](bool ok, const std::string&) { heard.push_back(ok); });
        // No frame runs between the call and this check, so the callback must come from inside
        // login(): true in the editor, false without an address.
        EXPECT_EQ(heard, std::vector<bool>{editor}) << "answered at once";
        QmGameAnalytics::GameStart(1);
        QmGameAnalytics::EventWithName("a");
        QmGameAnalytics::EventAd(1, 1);
        QmGameAnalytics::processEventAdQueue();
        // A second of frames gives a stray transfer time to arrive; there is nothing to wait for
        // when the right result is silence.
        RunSeconds(1);
        EXPECT_TRUE(Posts().empty());
        EXPECT_TRUE(QmGameAnalytics::eventAdList.empty());
    }
}

TEST_F(QmAnalyticsTest, OnAndroidEventsGoToTheNativeComponentWithTheirExactArguments) {
    services::PlatUtils::isAndroid = true;
    // Set before Start, because on Android the configuration comes from this native call.
    native->results["getLocalConfig"] = std::string("{}");
    Start();
    using V = std::vector<services::NativeValue>;
    struct Case {
        std::function<void()> call;
        std::string method;
        V args;
    };
    // The comparison covers the type of each argument as well as its value: the level is an int,
    // 1.5f a float, and JSON is passed as text. The third argument of eventLevel appears only when
    // GameStart is given a name.
    const std::vector<Case> cases = {
        {[] { QmGameAnalytics::GameStart(5); }, "eventLevel", V{5, std::string("start")}},
        {[] { QmGameAnalytics::GameStart(5, "bikes"); }, "eventLevel",
         V{5, std::string("start"), std::string("bikes")}},
        {[] { QmGameAnalytics::EventWithName("关卡:3_用户进入"); }, "eventWithName", V{std::string("关卡:3_用户进入")}},
        {[] { QmGameAnalytics::EventWithNameAndIntValue("n", 1.5f); }, "eventWithNameAndIntValue",
         V{std::string("n"), 1.5f}},
        {[] { QmGameAnalytics::EventWithNameAndJsonValue("j", QmJson::parse(R"({"k":[1]})")); },
         "eventWithNameAndJsonValue", V{std::string("j"), std::string(R"({"k":[1]})")}},
    };
    for (const Case& c : cases) {
        // Drops the calls made by the start and by the case before, so exactly one remains.
        native->calls.clear();
        c.call();
        ASSERT_EQ(native->calls.size(), 1u) << c.method;
        EXPECT_EQ(native->calls[0].method, c.method);
        EXPECT_EQ(native->calls[0].args, c.args) << c.method;
    }
    RunSeconds(0.5f);
    EXPECT_TRUE(Posts().empty());
}

TEST_F(QmAnalyticsTest, TheEndOfLevelAdFollowsTheIntervalAndTheShowType) {
    struct Case {
        const char* config;
        const char* status;
        int level;
        const char* expected;
    };
    const char* kEverySuccessThird = R"({"auto_video_interval": 3, "auto_video_show_type": "success"})";
    // The video needs a level divisible by the interval and a matching outcome: 6 % 3 is 0, so
    // "complete" gets it, while 5 % 3 is 2 and falls back to the interstitial, as does "fail"
    // under "success". The last two intervals show that the remainder alone can't decide: 6 % 0 is
    // undefined in C++, and 4 % -2 is 0.
    const std::vector<Case> cases = {
        {kEverySuccessThird, "complete", 6, "showFullScreenVideo"},
        {kEverySuccessThird, "fail", 6, "showInterstitial"},
        {kEverySuccessThird, "complete", 5, "showInterstitial"},
        {R"({"auto_video_interval": 2, "auto_video_show_type": "fail", "auto_video_type": "reward_video"})", "fail", 4,
         "showVideo"},
        {R"({"auto_video_interval": 2, "auto_video_show_type": "never"})", "fail", 4, "showInterstitial"},
        {R"({"auto_video_interval": 0})", "complete", 6, "showInterstitial"},
        {R"({"auto_video_interval": -2})", "fail", 4, "showInterstitial"},
    };
    for (const Case& c : cases) {
        // The configuration is read at the start, so each case needs a new launch.
        Relaunch();
        services::PlatUtils::isAndroid = true;
        native->results["getLocalConfig"] = std::string(c.config);
        Start();
        native->calls.clear();
        QmGameAnalytics::showGameOverAd(c.status, c.level);
        ASSERT_EQ(native->calls.size(), 1u) << c.config << " " << c.status << " " << c.level;
        EXPECT_EQ(native->calls[0].method, c.expected) << c.config << " " << c.status << " " << c.level;
    }
}

}  // namespace
