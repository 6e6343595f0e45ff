#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/http/LogRedaction.h"

namespace {

TEST(HttpLogRedaction, IdentifierValuesAndCredentialsAreMaskedAndTheRestKept) {
    struct Case {
        std::string text;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {R"({"code":0,"data":{"uid":734551}})", R"({"code":0,"data":{"uid":***}})"},
        {R"({"uuid" : "5f1c9a0e", "level":3})", R"({"uuid" : "***", "level":3})"},
        {R"({"a":"x\"y","uid":"q\"w"})", R"({"a":"x\"y","uid":"***"})"},
        {R"(data={\"uid\":42,\"st_key_uuid\":\"ab12\"})", R"(data={\"uid\":***,\"st_key_uuid\":\"***\"})"},
        {"https://host/ae/event?uid=42&uuid=ab12&level=3", "https://host/ae/event?uid=***&uuid=***&level=3"},
        {"http://player:hunter2@host:8080/path", "http://***@host:8080/path"},
        {R"({"guid":"keep","fluid":1,"msg":"uid unknown"})", R"({"guid":"keep","fluid":1,"msg":"uid unknown"})"},
        {"GetRequest #url=http://127.0.0.1:8080/hello", "GetRequest #url=http://127.0.0.1:8080/hello"},
        {R"({"uid":)", R"({"uid":***)"},
    };
    for (const Case& c : cases) EXPECT_EQ(services::RedactForLog(c.text), c.logged) << c.text;
}

}  // namespace
