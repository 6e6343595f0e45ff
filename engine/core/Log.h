#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

// A line as the log keeps it: control characters (C0, DEL, C1 and the Unicode line and paragraph
// separators) become \n, \r, \t, \xNN or \uNNNN, and bytes that are not UTF-8 become \xNN, so that
// outside bytes (a server's answer, a file's text) can neither end a line nor drive the terminal.
// Valid UTF-8 text, Chinese included, passes unchanged.
std::string EscapeLogText(std::string_view text);

struct LogRecord {
    LogLevel level;
    std::string message;
};

struct LogState;

// The current engine's log. Lines go to every sink of that engine; the console writes
// "[level] message" to stderr for levels at or above its threshold. Without an engine only the
// console (at Info) gets them. Every message is escaped once (EscapeLogText) before any of them
// sees it. Any thread may write.
class Log {
public:
    using Sink = std::function<void(const LogRecord&)>;
    using SinkId = int;

    static void Write(LogLevel level, std::string message);
    static void Debug(std::string message) { Write(LogLevel::Debug, std::move(message)); }
    static void Info(std::string message) { Write(LogLevel::Info, std::move(message)); }
    static void Warn(std::string message) { Write(LogLevel::Warn, std::move(message)); }
    static void Error(std::string message) { Write(LogLevel::Error, std::move(message)); }

    // Builds a line from any streamable parts: Log::Info(Log::Cat("coins ", n)).
    template <typename... Parts>
    static std::string Cat(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);
    static void SetConsoleLevel(LogLevel level);
    static LogLevel ConsoleLevel();
};

// The sinks and console threshold of one engine.
struct LogState {
    struct Entry {
        Log::SinkId id;
        Log::Sink sink;
    };
    std::mutex mutex;
    std::vector<Entry> sinks;
    Log::SinkId nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
};

// Records every line the current engine logs while it lives; tests use it to check what was
// logged. Made without an engine it throws std::logic_error.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& Records() const { return records_; }
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { records_.clear(); }

private:
    // Shared with the engine, so a capture may outlive it.
    std::shared_ptr<LogState> state_;
    std::mutex mutex_;  // lines may come from other threads
    std::vector<LogRecord> records_;
    Log::SinkId id_;
};

}  // namespace engine
