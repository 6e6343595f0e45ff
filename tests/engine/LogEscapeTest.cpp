/*
 * Checks how text is made fit for the log: a table feeds raw strings straight to the escaping
 * function, then an error logged through the engine is captured to show that a sink receives the
 * escaped form and not the raw one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

TEST(LogEscapeTest, ControlsAndBytesThatAreNotUtf8AreEscapedAndTextIsNot) {
    const struct {
        const char* label;
        // A std::string and not a char pointer, because the last row holds a NUL and needs its
        // length of 3.
        std::string raw;
        std::string logged;
    } cases[] = {
        {"plain", "level 5: ok", "level 5: ok"},
        {"Chinese", "测试模式拉取配置失败", "测试模式拉取配置失败"},
        {"four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"line breaks", "a\nb\r\tc", "a\\nb\\r\\tc"},
        {"terminal escape", "\x1B]0;title\x07", "\\x1b]0;title\\x07"},
        {"delete", "x\x7F", "x\\x7f"},
        {"C1 control", "\xC2\x85", "\\u0085"},
        {"line separator", "\xE2\x80\xA8", "\\u2028"},
        {"stray bytes", "\xFF\xFE", "\\xff\\xfe"},
        {"overlong slash", "\xC0\xAF", "\\xc0\\xaf"},
        {"cut sequence", "\xE4\xB8", "\\xe4\\xb8"},
        {"surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::EscapeLogText(c.raw), c.logged) << c.label;
}

class LogSinkEscapeTest : public support::EngineFixture {};

// A server's body or a file's bytes in a message cannot end the line or reach the terminal raw.
TEST_F(LogSinkEscapeTest, EverySinkGetsTheEscapedLine) {
    engine::LogCapture log;
    engine::Log::Error("answer: \x1B[2J\nfake [error] line \xFF");
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].message, "answer: \\x1b[2J\\nfake [error] line \\xff");
}

}  // namespace
