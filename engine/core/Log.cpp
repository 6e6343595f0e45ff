/*
 * Turns each message into one escaped line, prints it to stderr if its level passes the threshold,
 * then passes it to the sinks of the current engine. The sinks and the threshold sit in a LogState
 * guarded by its own mutex, which is held only to read or change them, not while sinks run.
 * Writing and reading the level work without an engine; adding a sink or setting the level throws.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {
namespace {

constexpr LogLevel kConsoleLevelWithoutEngine = LogLevel::Info;

LogState* CurrentState() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->log().get() : nullptr;
}

const std::shared_ptr<LogState>& RequireState() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) throw std::logic_error("no engine is running: there is no log to add a sink to");
    return engine->log();
}

Log::SinkId AddSinkTo(LogState& state, Log::Sink sink) {
    std::lock_guard lock(state.mutex);
    Log::SinkId id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void RemoveSinkFrom(LogState& state, Log::SinkId id) {
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const LogState::Entry& e) { return e.id == id; });
}

}  // namespace

namespace {

// Length of the UTF-8 sequence at text[i], or 0 when it is not one (overlong forms, surrogates and
// code points past U+10FFFF are not).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    // Past the end this reads 0, which is no continuation byte, so a sequence cut off by the end
    // of the text yields length 0 with no separate bounds check.
    auto at = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
    const unsigned c = at(i);
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    // The second byte has a narrower range after four lead bytes: from A0 after E0 and from 90
    // after F0 to refuse overlong forms, up to 9F after ED to refuse surrogates, up to 8F after F4
    // to stay within U+10FFFF.
    if (c == 0xE0) return cont(i + 1, 0xA0) && cont(i + 2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(i + 1) && cont(i + 2) ? 3 : 0;
    if (c == 0xED) return cont(i + 1, 0x80, 0x9F) && cont(i + 2) ? 3 : 0;
    if (c == 0xF0) return cont(i + 1, 0x90) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    if (c == 0xF4) return cont(i + 1, 0x80, 0x8F) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    return 0;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    // Highest digit first: 0x1b with 2 digits takes shifts 4 and 0 and gives "1b".
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

}  // namespace

std::string EscapeLogText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\t')
                out += "\\t";
            else
                AppendHex(out, "\\x", c, 2);
            ++i;
            continue;
        }
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            AppendHex(out, "\\x", c, 2);
            // Skips just the one bad byte, so a valid character right after a broken lead byte is
            // still recognised.
            ++i;
            continue;
        }
        unsigned code = c & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if ((code >= 0x80 && code <= 0x9F) || code == 0x2028 || code == 0x2029)
            AppendHex(out, "\\u", code, 4);
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string message) {
    // Plain ASCII lines, the most of them, need no copy.
    if (std::any_of(message.begin(), message.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte >= 0x7F;
        }))
        message = EscapeLogText(message);
    LogState* state = CurrentState();
    std::vector<LogState::Entry> sinks;
    LogLevel console = kConsoleLevelWithoutEngine;
    if (state) {
        std::lock_guard lock(state->mutex);
        console = state->consoleLevel;
        // A copy: a sink may remove itself while it runs.
        sinks = state->sinks;
    }
    // Printed before the record is built, because the message is moved into it.
    if (level >= console) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), message.c_str());
    if (sinks.empty()) return;
    LogRecord record{level, std::move(message)};
    // The lock is already released here, so a sink may log or change the sinks itself; the mutex
    // is not recursive and would otherwise deadlock.
    for (auto& entry : sinks) entry.sink(record);
}

Log::SinkId Log::AddSink(Sink sink) { return AddSinkTo(*RequireState(), std::move(sink)); }

void Log::RemoveSink(SinkId id) {
    if (LogState* state = CurrentState()) RemoveSinkFrom(*state, id);
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& state = *RequireState();
    std::lock_guard lock(state.mutex);
    state.consoleLevel = level;
}

LogLevel Log::ConsoleLevel() {
    LogState* state = CurrentState();
    if (!state) return kConsoleLevelWithoutEngine;
    std::lock_guard lock(state->mutex);
    return state->consoleLevel;
}

LogCapture::LogCapture() : state_(RequireState()) {
    // The sink holds this object's address, which is why a capture cannot be copied.
    id_ = AddSinkTo(*state_, [this](const LogRecord& r) {
        std::lock_guard lock(mutex_);
        records_.push_back(r);
    });
}

// Goes through the state kept at construction rather than the current engine, so the sink leaves
// the right list even if that engine is gone or another is current.
LogCapture::~LogCapture() { RemoveSinkFrom(*state_, id_); }

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const LogRecord& r) { return r.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(records_.begin(), records_.end(), [&](const LogRecord& r) {
        return r.level == level && r.message.find(text) != std::string::npos;
    });
}

}  // namespace engine
