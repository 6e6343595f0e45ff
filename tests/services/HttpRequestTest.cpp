#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/http/HttpTransfer.h"
#include "services/http/QmHttpRequest.h"
#include "services/settings/ServiceSettings.h"
#include "services/timer/QmTimer.h"
#include "tests/services/ClosedPort.h"
#include "tests/support/EngineFixture.h"

using services::HttpRequestCallBack;
using services::QmHttpPump;
using services::QmHttpRequest;
using services::ServiceSettings;

namespace {

constexpr std::size_t kTestMaxBytes = 4096;

class Owner : public engine::Component {};

// What one request heard.
struct Outcome {
    std::vector<std::string> successes;
    std::vector<std::string> failures;
    bool Heard() const { return !successes.empty() || !failures.empty(); }
};

// A local server in a thread of this process, on an ephemeral port of 127.0.0.1.
class HttpRequestTest : public support::EngineFixture {
protected:
    void SetUp() override {
        ServiceSettings& s = ServiceSettings::Current();
        s.httpConnectTimeoutMs = 2000;
        s.httpTimeoutMs = 3000;
        s.httpMaxResponseBytes = kTestMaxBytes;
        s.httpMaxRedirects = 3;
        s.directShowLog = true;

        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":0,"data":{"uid":734551,"uuid":"5f1c9a0e"}})", "application/json");
        });
        server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            postedBody = req.body;
            postedType = req.get_header_value("Content-Type");
            postedData = req.get_param_value("data");
            res.set_content("stored", "text/plain");
        });
        server.Get(R"(/wait/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.matches[1])));
            res.set_content("waited " + std::string(req.matches[1]), "text/plain");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex);
            released.wait_for(lock, std::chrono::seconds(10), [this] { return release; });
            res.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kTestMaxBytes + 1, 'b'), "text/plain");
        });
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset > kTestMaxBytes) {
                    sink.done();
                    return true;
                }
                const std::string chunk(1024, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        server.set_logger([this](const httplib::Request&, const httplib::Response&) {
            std::lock_guard lock(mutex);
            ++served;
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void TearDown() override {
        // The engine goes first: its pump holds kept-alive connections the server would wait on.
        EndEngine();
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        released.notify_all();
        server.stop();
        serverThread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    static HttpRequestCallBack Recording(Outcome& outcome) {
        return {[&outcome](const std::string& body) { outcome.successes.push_back(body); },
                [&outcome](const std::string& error) { outcome.failures.push_back(error); }};
    }

    // Runs frames until `done` holds or the wall-clock limit passes.
    bool RunUntil(const std::function<bool()>& done, double seconds = 8) {
        return support::RunUntilRealTime(engine, done, seconds);
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    int Served() {
        std::lock_guard lock(mutex);
        return served;
    }

    Owner& owner = engine::GameObject::Create("Owner").AddComponent<Owner>();
    httplib::Server server;
    std::thread serverThread;
    int port = 0;

    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    int served = 0;
    std::string postedBody, postedType, postedData;
};

TEST_F(HttpRequestTest, GetBodyReachesOnSuccessAndTheLogHidesIdentifiers) {
    engine::LogCapture log;
    Outcome outcome;
    owner.StartCoroutine(QmHttpRequest::GetRequest(Url("/hello"), Recording(outcome)));
    ASSERT_TRUE(RunUntil([&] { return outcome.Heard(); }));
    RunFrames(3);
    ASSERT_EQ(outcome.successes.size(), 1u);
    EXPECT_EQ(outcome.successes[0], R"({"code":0,"data":{"uid":734551,"uuid":"5f1c9a0e"}})");
    EXPECT_TRUE(outcome.failures.empty());

    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[QmCommon]:GetRequest #url=" + Url("/hello")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[QmCommon]:GetRequest success result:"));
    EXPECT_FALSE(log.Contains("734551"));
    EXPECT_FALSE(log.Contains("5f1c9a0e"));
    EXPECT_EQ(QmHttpPump::InFlight(), 0u);
}

TEST_F(HttpRequestTest, FormPostArrivesWithTheExactFieldsUrlEncoded) {
    Outcome outcome;
    const std::string payload = R"({"event":"关卡:1 start","n":1+1,"ok":true&x=1})";
    owner.StartCoroutine(
        QmHttpRequest::PostRequest(Url("/form"), {{"data", payload}, {"game id", "a/b"}}, Recording(outcome)));
    ASSERT_TRUE(RunUntil([&] { return outcome.Heard(); }));
    EXPECT_EQ(outcome.successes, std::vector<std::string>{"stored"});

    std::lock_guard lock(mutex);
    EXPECT_EQ(postedType, "application/x-www-form-urlencoded");
    EXPECT_EQ(
        postedBody,
        "data=%7B%22event%22%3A%22%E5%85%B3%E5%8D%A1%3A1%20start%22%2C%22n%22%3A1%2B1%2C%22ok%22%3Atrue%26x%3D1%7D"
        "&game%20id=a%2Fb");
    EXPECT_EQ(postedData, payload);
}

TEST_F(HttpRequestTest, EveryFailureReachesOnFailExactlyOnce) {
    struct Case {
        std::string what;
        std::string url;
        std::string error;  // contained in the error text
    };
    const std::vector<Case> cases = {
        {"missing page", Url("/missing"), "HTTP 404"},
        {"closed port", "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/", "onnect"},
        {"redirect loop", Url("/loop"), "redirects"},
        {"redirect to a file", Url("/to-file"), "file"},
        {"answer over the size cap", Url("/big"), "larger than 4096 bytes"},
        {"chunked answer over the size cap", Url("/big-chunked"), "larger than 4096 bytes"},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        owner.StartCoroutine(QmHttpRequest::GetRequest(c.url, Recording(outcome)));
        ASSERT_TRUE(RunUntil([&] { return outcome.Heard(); })) << c.what;
        RunFrames(5);
        EXPECT_TRUE(outcome.successes.empty()) << c.what;
        ASSERT_EQ(outcome.failures.size(), 1u) << c.what;
        EXPECT_NE(outcome.failures[0].find(c.error), std::string::npos) << c.what << ": " << outcome.failures[0];
    }
    EXPECT_EQ(QmHttpPump::InFlight(), 0u);
}

TEST_F(HttpRequestTest, ASlowServerRunsIntoTheTimeOut) {
    ServiceSettings::Current().httpTimeoutMs = 300;
    engine::LogCapture log;
    Outcome outcome;
    const auto start = std::chrono::steady_clock::now();
    owner.StartCoroutine(QmHttpRequest::GetRequest(Url("/slow"), Recording(outcome)));
    ASSERT_TRUE(RunUntil([&] { return outcome.Heard(); }, 5));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_NE(outcome.failures[0].find("timed out"), std::string::npos) << outcome.failures[0];
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[QmCommon]:GetRequest #url=" + Url("/slow") + " #erro:"));
}

TEST_F(HttpRequestTest, OtherSchemesFailAtOnceWithoutTouchingTheNetwork) {
    const std::string hostAndPort = "127.0.0.1:" + std::to_string(port);
    const std::vector<std::string> urls = {"ftp://" + hostAndPort + "/x",   "file:///etc/passwd",
                                           "gopher://" + hostAndPort + "/", "dict://" + hostAndPort + "/",
                                           hostAndPort + "/hello",          ""};
    for (const std::string& url : urls) {
        Outcome outcome;
        owner.StartCoroutine(QmHttpRequest::GetRequest(url, Recording(outcome)));
        engine.RunFrame(1 / 60.f);
        EXPECT_EQ(outcome.failures.size(), 1u) << url;
        EXPECT_TRUE(outcome.successes.empty()) << url;
    }
    RunFrames(5);
    EXPECT_EQ(Served(), 0);
}

TEST_F(HttpRequestTest, RequestsInFlightTogetherEachCompleteOnce) {
    // Later requests answer sooner, so completions come in another order than the starts.
    const std::vector<int> delaysMs = {400, 300, 200, 100, 0};
    std::vector<Outcome> outcomes(delaysMs.size());
    std::vector<std::string> completionOrder;
    for (size_t i = 0; i < delaysMs.size(); ++i) {
        const std::string body = "waited " + std::to_string(delaysMs[i]);
        owner.StartCoroutine(
            QmHttpRequest::GetRequest(Url("/wait/" + std::to_string(delaysMs[i])),
                                      {[&, i](const std::string& got) {
                                           outcomes[i].successes.push_back(got);
                                           completionOrder.push_back(got);
                                       },
                                       [&, i](const std::string& error) { outcomes[i].failures.push_back(error); }}));
    }
    EXPECT_EQ(QmHttpPump::InFlight(), delaysMs.size());
    ASSERT_TRUE(RunUntil([&] { return completionOrder.size() == delaysMs.size(); }));
    RunFrames(5);
    for (size_t i = 0; i < delaysMs.size(); ++i) {
        EXPECT_EQ(outcomes[i].successes, std::vector<std::string>{"waited " + std::to_string(delaysMs[i])});
        EXPECT_TRUE(outcomes[i].failures.empty());
    }
    EXPECT_EQ(completionOrder.front(), "waited 0");
    EXPECT_EQ(completionOrder.back(), "waited 400");
}

TEST_F(HttpRequestTest, AnOwnerDestroyedFirstHearsNothingAndItsRequestIsCancelled) {
    ServiceSettings::Current().httpTimeoutMs = 300;
    Outcome outcome;
    owner.StartCoroutine(QmHttpRequest::GetRequest(Url("/slow"), Recording(outcome)));
    RunFrames(3);
    EXPECT_EQ(QmHttpPump::InFlight(), 1u);
    engine::GameObject::Destroy(&owner.gameObject());
    RunFrames(2);
    EXPECT_EQ(QmHttpPump::InFlight(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    RunFrames(5);
    EXPECT_FALSE(outcome.Heard());
}

TEST_F(HttpRequestTest, ACallbackThatThrowsStillReleasesTheRequest) {
    engine::LogCapture log;
    bool called = false;
    owner.StartCoroutine(QmHttpRequest::GetRequest(Url("/hello"), {[&](const std::string&) {
                                                                       called = true;
                                                                       throw std::runtime_error("screen is gone");
                                                                   },
                                                                   nullptr}));
    ASSERT_TRUE(RunUntil([&] { return called; }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "screen is gone"));
    EXPECT_EQ(QmHttpPump::InFlight(), 0u);
}

// A TLS server whose certificate nobody vouches for: the client must refuse it.
TEST_F(HttpRequestTest, AnUnverifiedCertificateFailsTheRequest) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASSERT_TRUE(key && cert);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);

    httplib::SSLServer tls(cert, key);
    tls.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    const int tlsPort = tls.bind_to_any_port("127.0.0.1");
    std::thread tlsThread([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    Outcome outcome;
    owner.StartCoroutine(
        QmHttpRequest::GetRequest("https://127.0.0.1:" + std::to_string(tlsPort) + "/hello", Recording(outcome)));
    const bool heard = RunUntil([&] { return outcome.Heard(); });
    EndEngine();
    tls.stop();
    tlsThread.join();
    X509_free(cert);
    EVP_PKEY_free(key);

    ASSERT_TRUE(heard);
    EXPECT_TRUE(outcome.successes.empty());
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_NE(outcome.failures[0].find("certificate"), std::string::npos) << outcome.failures[0];
}

}  // namespace
