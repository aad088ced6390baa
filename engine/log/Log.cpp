/*
 * Delivers each log entry to stderr and to the registered sinks, and offers a capture that records
 * entries for searching. The level functions all lead to Write, which holds one recursive mutex
 * for the whole delivery; adding, removing and console switching take the same mutex. Sinks thus
 * run on the logging thread, and a slow one holds up other threads that log. A LogCapture is a
 * sink for as long as it lives and guards its entries with a mutex of its own.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// One lock for the list and for every delivery: a sink removed while another
// thread is logging is never called once RemoveSink has returned. It is
// recursive so that a sink may log, or add and remove sinks, itself.
struct Sinks {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Sink>> list;
    int nextId = 0;
    bool console = true;
};

// Built on first use, so logging also works during static initialisation.
Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

}  // namespace

void Log::Info(const std::string& m, const std::string& c) {
    Write({LogLevel::Info, m, c});
}
void Log::Warning(const std::string& m, const std::string& c) {
    Write({LogLevel::Warning, m, c});
}
void Log::Error(const std::string& m, const std::string& c) {
    Write({LogLevel::Error, m, c});
}
void Log::Exception(const std::string& m, const std::string& c) {
    Write({LogLevel::Exception, m, c});
}

void Log::Write(const LogEntry& entry) {
    auto& s = TheSinks();
    std::lock_guard lock(s.mutex);
    // A copy, so a sink that adds or removes sinks does not disturb this delivery.
    std::vector<std::pair<int, Sink>> sinks = s.list;
    if (s.console) {
        if (entry.context.empty())
            std::fprintf(stderr, "[%s] %s\n", LevelName(entry.level), entry.message.c_str());
        else
            std::fprintf(stderr, "[%s] %s: %s\n", LevelName(entry.level), entry.context.c_str(),
                         entry.message.c_str());
    }
    // Looks each id up in the live list again, because an earlier sink in this delivery may have
    // removed a later one. A sink added meanwhile is not in the copy and starts with the next
    // entry.
    for (auto& [id, sink] : sinks) {
        const bool stillThere =
            std::any_of(s.list.begin(), s.list.end(), [id = id](const auto& p) { return p.first == id; });
        if (stillThere)
            sink(entry);
    }
}

int Log::AddSink(Sink sink) {
    auto& s = TheSinks();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not handed out again after a removal, so a stale id cannot
    // remove a newer sink.
    s.list.emplace_back(++s.nextId, std::move(sink));
    return s.nextId;
}

void Log::RemoveSink(int id) {
    auto& s = TheSinks();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.list, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = TheSinks();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

// The sink keeps a pointer to this object, and entries may arrive from any logging thread.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](const LogEntry& e) {
          std::lock_guard lock(mutex_);
          entries_.push_back(e);
      })) {}
LogCapture::~LogCapture() {
    // Waits for a delivery under way on another thread, so the sink does not touch a destroyed
    // capture.
    Log::RemoveSink(id_);
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.level == level && e.message.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.message.find(fragment) != std::string::npos)
            return true;
    return false;
}

}  // namespace engine
