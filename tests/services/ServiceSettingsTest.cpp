/*
 * Checks how the deployment settings are put together from a JSON file and environment variables,
 * and how bad ones are refused. Each test prepares a file in a scratch folder and a map that plays
 * the environment, then loads both; the process's real environment is never touched. Refusals are
 * expected as std::runtime_error, and their text is checked as closely as the values are, because
 * it must help the operator without giving away a secret.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "services/settings/ServiceSettings.h"
#include "tests/support/ScratchFolder.h"

using services::ServiceSettings;

namespace {

class QmServiceSettingsTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load reads it.
    void Write(const std::string& text) { std::ofstream(file) << text; }
    // Null means unset, which differs from set but empty. The lookup reads env at call time and
    // returns pointers into it, so env must stay unchanged during a load.
    ServiceSettings::Environment Env() const {
        return [this](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
    }

    support::ScratchFolder scratch;
    // Built from scratch, so it has to be declared after it.
    const std::filesystem::path file = scratch / "services.json";
    std::map<std::string, std::string> env;
};

TEST_F(QmServiceSettingsTest, WithoutAFileOrVariablesTheSecretsStayEmpty) {
    // Nothing was written, so a missing file must count as no settings and not as an error.
    const ServiceSettings s = ServiceSettings::Load(file, Env());
    EXPECT_TRUE(s.aesDecryptKey.empty());
    EXPECT_TRUE(s.aesIv.empty());
    EXPECT_TRUE(s.aesSalt.empty());
    EXPECT_FALSE(s.directShowLog);
}

TEST_F(QmServiceSettingsTest, TheEnvironmentOverridesTheFile) {
    Write(R"({
        "aes": {"decrypt_key": "from-the-file-16", "iv": "MDEyMzQ1Njc4OWFiY2RlZg==", "salt": "ZmVkY2JhOTg3NjU0MzIxMA=="},
        "direct_show_log": true,
        "http": {"connect_timeout_ms": 1500, "timeout_ms": 4000, "max_response_bytes": 65536, "max_redirects": 2}
    })");
    // One variable for each case: a text that replaces, a switch that turns the file's true off, a
    // number that wins over 4000, and an empty one that is ignored.
    env = {{"NITRO_AES_KEY", "from-the-env-016"},
           {"NITRO_SERVICES_LOG", "off"},
           {"NITRO_HTTP_TIMEOUT_MS", "9000"},
           {"NITRO_AES_SALT", ""}};
    const ServiceSettings s = ServiceSettings::Load(file, Env());
    EXPECT_EQ(s.aesDecryptKey, "from-the-env-016");
    EXPECT_EQ(s.aesIv, "MDEyMzQ1Njc4OWFiY2RlZg==");
    EXPECT_EQ(s.aesSalt, "ZmVkY2JhOTg3NjU0MzIxMA==") << "an empty variable leaves the file's value";
    EXPECT_FALSE(s.directShowLog);
    EXPECT_EQ(s.httpConnectTimeoutMs, 1500);
    EXPECT_EQ(s.httpTimeoutMs, 9000);
    EXPECT_EQ(s.httpMaxResponseBytes, 65536u);
    EXPECT_EQ(s.httpMaxRedirects, 2);
}

TEST_F(QmServiceSettingsTest, BadSettingsNameTheSourceAndKeyButNeverTheValue) {
    struct Case {
        std::string file;
        std::map<std::string, std::string> env;
        std::string named;  // in the message
    };
    // The marker s3cret is planted in most of the bad values, so finding it in a message means
    // that a value leaked.
    const std::vector<Case> cases = {
        {R"({"aes": {"decrypt_key": "s3cret-password!", "iv": "not-base64-s3cret"}})", {}, "aes.iv"},
        {R"({"aes": {"decrypt_key": 1234}})", {}, "aes.decrypt_key"},
        {R"({"aes": {"password": "s3cret-password!"}})", {}, "aes.password"},
        {R"({"company": {}})", {}, "company"},
        {R"({"analytics": {"base_url": "ftp://s3cret.example/"}})", {}, "analytics.base_url"},
        {"{}", {{"NITRO_PRIVACY_IMAGE_URL", "file:///s3cret/"}}, "NITRO_PRIVACY_IMAGE_URL"},
        {R"({"http": {"timeout_ms": -5}})", {}, "http.timeout_ms"},
        {R"({"http": {"max_redirects": 50}})", {}, "http.max_redirects"},
        {R"({"direct_show_log": "yes"})", {}, "direct_show_log"},
        {R"({"aes": {"decrypt_key": "s3cret-password!")", {}, "not valid JSON"},
        {"[]", {}, "JSON object"},
        {"{}", {{"NITRO_SERVICES_LOG", "maybe"}}, "NITRO_SERVICES_LOG"},
        {"{}", {{"NITRO_HTTP_MAX_RESPONSE_BYTES", "lots"}}, "NITRO_HTTP_MAX_RESPONSE_BYTES"},
        {"{}", {{"NITRO_AES_IV", "s3cret-not-16-bytes"}}, "NITRO_AES_IV"},
    };
    for (const Case& c : cases) {
        Write(c.file);
        // Replaced whole, so no variable of the last case stays behind.
        env = c.env;
        try {
            ServiceSettings::Load(file, Env());
            // Records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.file;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
        }
    }
}

// What was wrong, said of the right thing: the file by its name, a section as a section, a number
// too large as out of range.
TEST_F(QmServiceSettingsTest, OddFilesAndValuesAreNamedForWhatTheyAre) {
    struct Case {
        const char* label;
        std::string text;  // empty: `file` is prepared apart
        std::string message;
    };
    // The nested text has 24 bytes before its brackets. Counting from one, byte 87 is the 63rd
    // bracket, which with the two enclosing objects opens the 65th level.
    const std::vector<Case> cases = {
        {"SectionNotAnObject", R"({"aes": [["key"]]})", ": aes: must be an object of settings"},
        {"CountPastTheIntegers", R"({"http": {"timeout_ms": 1e20}})",
         ": http.timeout_ms: must be 1 to 9223372036854775807"},
        {"NestedTooDeep", R"({"aes": {"decrypt_key": )" + std::string(1'000, '[') + std::string(1'000, ']') + "}}",
         ": (file): is not valid JSON at byte 87"},
        {"Folder", "", ": (file): is a folder, not a file"},
    };
    for (const Case& c : cases) {
        // The last case may have left a file or a folder; either has to go before the next is
        // made.
        std::filesystem::remove_all(file);
        env.clear();
        if (c.text.empty())
            std::filesystem::create_directory(file);
        else
            Write(c.text);
        try {
            ServiceSettings::Load(file, Env());
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + c.message) << c.label;
        }
    }
    env = {{"NITRO_HTTP_TIMEOUT_MS", "99999999999999999999"}};
    // With no file, the message can only come from the variable. It must name both the variable
    // and the setting it stands for.
    std::filesystem::remove_all(file);
    try {
        ServiceSettings::Load(file, Env());
        ADD_FAILURE() << "a variable past the integers was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "environment NITRO_HTTP_TIMEOUT_MS: http.timeout_ms: must be 1 to 9223372036854775807");
    }
}

// A pipe at the settings path once held the start until something wrote to it.
TEST_F(QmServiceSettingsTest, APipeAtThePathIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // Loaded on another thread so that this one can time the wait.
    auto load = std::async(std::launch::async, [&] {
        try {
            ServiceSettings::Load(file, Env());
            return std::string("accepted");
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
    });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the waiting reader go, so the test fails instead of hanging.
        const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        // Opening fails if no reader is waiting. Otherwise closing the only writer gives the
        // reader its end of file, and the get below can return.
        if (writer >= 0) ::close(writer);
        ADD_FAILURE() << "the load waited on the pipe";
    }
    EXPECT_EQ(load.get(), file.string() + ": (file): is a pipe, not a file");
}

}  // namespace
