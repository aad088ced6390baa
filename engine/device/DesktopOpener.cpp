/*
 * Starts the opener as a child process and keeps a process-wide count of those still running. Open
 * raises the count, a detached thread per child collects its exit, lowers the count and signals,
 * and WaitForOpeners sleeps on that signal until the count is zero or the time is up.
 */
#include "engine/device/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {
namespace {

// The openers still running. Kept for the whole process (never destroyed),
// as a collecting thread may still be waiting when the process ends.
struct RunningOpeners {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

RunningOpeners& Running() {
    static auto* running = new RunningOpeners;
    return *running;
}

}  // namespace

bool DesktopOpener::Open(const std::string& url) {
    // The argument array takes pointers to writable characters, hence the local copies.
    std::string program = kProgram;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    RunningOpeners& running = Running();
    {
        // Held from the start of the child until it is counted, so WaitForOpeners cannot see zero
        // in between.
        std::lock_guard lock(running.mutex);
        // The error number is the return value, not errno.
        const int error = posix_spawnp(&pid, kProgram, nullptr, nullptr, argv, environ);
        if (error != 0) {
            Log::Error(std::string("The desktop opener \"") + kProgram +
                           "\" could not be started: " + std::strerror(error),
                       "DesktopOpener");
            return false;
        }
        ++running.count;
    }
    // The pid is copied because this frame is soon gone; the reference stays valid because the
    // shared state is never destroyed.
    std::thread([pid, &running] {
        int status = 0;
        // A wait interrupted by a signal is tried again; any other result ends the loop.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::lock_guard lock(running.mutex);
        --running.count;
        running.ended.notify_all();
    }).detach();
    return true;
}

bool DesktopOpener::WaitForOpeners(std::chrono::milliseconds timeout) {
    RunningOpeners& running = Running();
    std::unique_lock lock(running.mutex);
    return running.ended.wait_for(lock, timeout, [&running] { return running.count == 0; });
}

}  // namespace engine
