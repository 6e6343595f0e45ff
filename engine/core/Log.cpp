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
    LogState* state = CurrentState();
    std::vector<LogState::Entry> sinks;
    LogLevel console = kConsoleLevelWithoutEngine;
    if (state) {
        std::lock_guard lock(state->mutex);
        console = state->consoleLevel;
        // A copy: a sink may remove itself while it runs.
        sinks = state->sinks;
    }
    if (level >= console) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), message.c_str());
    if (sinks.empty()) return;
    LogRecord record{level, std::move(message)};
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
    id_ = AddSinkTo(*state_, [this](const LogRecord& r) {
        std::lock_guard lock(mutex_);
        records_.push_back(r);
    });
}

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
