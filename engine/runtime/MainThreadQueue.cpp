/*
 * Collects actions from any thread under one mutex and runs them in batches on the thread that
 * calls Drain. Post appends to the pending list, and Drain takes that whole list at once and runs
 * it with the lock released. All state sits in a single Queue built on first use, and each access
 * to it holds the mutex.
 */
#include "engine/runtime/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/log/LogExceptions.h"

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> pending;
    // Swapped with `pending` on each drain so steady-state draining allocates nothing.
    std::vector<std::function<void()>> running;
    // Until SetMainThread is called, this is the thread that first touched the queue.
    std::thread::id mainThread = std::this_thread::get_id();
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action)
        return;
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.pending.push_back(std::move(action));
}

std::size_t MainThreadQueue::Drain() {
    auto& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        if (q.pending.empty())
            return 0;
        // After both swaps the batch holds the posted actions and pending holds the empty spare
        // buffer, ready for new posts.
        batch.swap(q.running);
        batch.swap(q.pending);
    }
    // The lock must not be held here: an action may call Post, which locks the same non-recursive
    // mutex.
    for (auto& action : batch) RunLoggingExceptions(action, "MainThreadQueue");
    const std::size_t count = batch.size();
    batch.clear();
    {
        std::lock_guard lock(q.mutex);
        // Keeps the larger buffer as the spare; a nested Drain may already have put one back.
        if (q.running.capacity() < batch.capacity())
            q.running.swap(batch);
    }
    return count;
}

std::size_t MainThreadQueue::Pending() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.pending.size();
}

void MainThreadQueue::Clear() {
    auto& q = TheQueue();
    // Declared outside the locked block so the actions are destroyed after the unlock; a captured
    // object's destructor could otherwise call Post and deadlock.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.pending);
    }
}

void MainThreadQueue::SetMainThread(std::thread::id id) {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.mainThread = id;
}

bool MainThreadQueue::IsMainThread() {
    auto& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.mainThread == std::this_thread::get_id();
}

}  // namespace engine
