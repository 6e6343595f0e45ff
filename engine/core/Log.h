#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string message;
};

// The process-wide log. Lines go to every sink; the default sink writes "[level] message" to
// stderr for levels at or above the console threshold.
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

// Records every line while it lives; tests use it to check what was logged.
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
    std::vector<LogRecord> records_;
    Log::SinkId id_;
};

}  // namespace engine
