/*
 * Checks that log entries reach a LogCapture complete and in order, and that captures can come and
 * go while another thread logs. The first test compares entries with a table, row by row. The
 * second creates and destroys captures in a loop against a busy worker. Both silence the console
 * sink for the noisy part and then turn it on again.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/log/LogExceptions.h"

namespace engine {
namespace {

TEST(Log, EachLevelReachesTheSinksWithItsContext) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    Log::Info("started", "Runtime");
    Log::Warning("slow frame");
    Log::Error("missing prefab", "PrefabRegistry");
    RunLoggingExceptions([] { throw std::runtime_error("boom"); }, "Worker");
    // Back on before the checks, because a failing ASSERT returns from the test at once.
    Log::SetConsoleEnabled(true);
    struct Row {
        LogLevel level;
        const char* message;
        const char* context;
    } rows[] = {{LogLevel::Info, "started", "Runtime"},
                {LogLevel::Warning, "slow frame", ""},
                {LogLevel::Error, "missing prefab", "PrefabRegistry"},
                {LogLevel::Exception, "boom", "Worker"}};
    // Stops on a wrong count, since the loop below indexes Entries() by row.
    ASSERT_EQ(log.Entries().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].message);
        EXPECT_EQ(log.Entries()[i].level, rows[i].level);
        EXPECT_EQ(log.Entries()[i].message, rows[i].message);
        EXPECT_EQ(log.Entries()[i].context, rows[i].context);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefab"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "prefab"));
}

// Workers (files, HTTP) log too: a capture that goes away while a worker is
// logging must not be written to afterwards, and its entries must not be torn.
TEST(Log, CapturesComeAndGoWhileAWorkerLogs) {
    Log::SetConsoleEnabled(false);
    std::atomic<bool> stop{false};
    std::thread worker([&stop] {
        while (!stop) Log::Warning("from the worker", "Worker");
    });
    for (int i = 0; i < 2000; ++i) {
        auto capture = std::make_unique<LogCapture>();
        Log::Info("from the main thread");
        // The worker's entries can land in this capture too, so the check searches for the message
        // instead of relying on a position.
        EXPECT_TRUE(capture->Contains(LogLevel::Info, "from the main thread"));
        capture.reset();
    }
    // The worker reads stop by reference, so it has to be joined before stop goes out of scope.
    stop = true;
    worker.join();
    Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
