#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "services/settings/ServiceSettings.h"
#include "tests/support/ScratchFolder.h"

using services::ServiceSettings;

namespace {

class QmServiceSettingsTest : public ::testing::Test {
protected:
    void Write(const std::string& text) { std::ofstream(file) << text; }
    ServiceSettings::Environment Env() const {
        return [this](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
    }

    support::ScratchFolder scratch;
    const std::filesystem::path file = scratch / "services.json";
    std::map<std::string, std::string> env;
};

TEST_F(QmServiceSettingsTest, WithoutAFileOrVariablesTheSecretsStayEmpty) {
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
        env = c.env;
        try {
            ServiceSettings::Load(file, Env());
            ADD_FAILURE() << "accepted: " << c.file;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_EQ(message.find("s3cret"), std::string::npos) << message;
        }
    }
}

}  // namespace
