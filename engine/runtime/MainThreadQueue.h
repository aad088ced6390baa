#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace engine {

// Hands work from any thread to the main thread. Workers (file reads, HTTP)
// Post their result handlers here; the runtime drains the queue once per
// frame on the main thread, so game state is only touched there.
class MainThreadQueue {
  public:
    // Thread-safe; may be called from any thread, also from inside a drained action.
    static void Post(std::function<void()> action);

    // Runs every action posted before the call, in posting order. Actions posted
    // while draining wait for the next drain. An action that throws is logged
    // and the rest still run. Returns the number of actions run.
    static std::size_t Drain();

    // Actions waiting for the next drain.
    static std::size_t Pending();

    // Drops everything queued (tests start from an empty queue).
    static void Clear();

    // The thread that drains the queue; set by the runtime at start-up.
    static void SetMainThread(std::thread::id id);
    static bool IsMainThread();
};

}  // namespace engine
