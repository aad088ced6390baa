#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
    // Name of the object or subsystem the message concerns, if any.
    std::string context;
};

// The engine's log: every message goes to each sink in order. The default
// sink writes to stderr; tests add a LogCapture to read what was logged.
class Log {
  public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(const std::string& message, const std::string& context = {});
    static void Warning(const std::string& message, const std::string& context = {});
    static void Error(const std::string& message, const std::string& context = {});
    static void Exception(const std::string& what, const std::string& context = {});
    static void Write(const LogEntry& entry);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Turns the stderr sink off or on (tests that expect errors keep output quiet).
    static void SetConsoleEnabled(bool enabled);
};

// Records every entry logged while it lives, from any thread. Read Entries()
// once the threads that log have finished; Contains may be asked at any time.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, const std::string& fragment) const;
    bool Contains(const std::string& fragment) const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int id_;
};

}  // namespace engine
