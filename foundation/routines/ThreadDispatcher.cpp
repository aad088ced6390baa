#include "foundation/routines/ThreadDispatcher.h"

#include <atomic>

#include "engine/scene/GameObject.h"
#include "foundation/util/Exceptions.h"

namespace {

// The instance and its queue are read by other threads, so both sit behind
// one lock; the queue is shared so a thread that took it may still post
// after the dispatcher went away (the action is then never run).
std::mutex instanceMutex;
ThreadDispatcher* currentInstance = nullptr;
engine::Ref<ThreadDispatcher> currentRef;

std::atomic<bool> mainThreadKnown{false};
std::thread::id mainThreadId;
std::mutex mainThreadMutex;

}  // namespace

ThreadDispatcher::ThreadDispatcher() : actionsDispatched(std::make_shared<Queue>()) {}

ThreadDispatcher::~ThreadDispatcher() {
    const std::lock_guard<std::mutex> lock(instanceMutex);
    if (currentInstance == this) {
        currentInstance = nullptr;
        currentRef.Reset();
    }
}

void ThreadDispatcher::Create() {
    {
        const std::lock_guard<std::mutex> lock(instanceMutex);
        if (currentInstance && currentRef)
            return;
    }
    engine::GameObject* holder = engine::GameObject::Create("ThreadDispatcher");
    engine::DontDestroyOnLoad(holder);
    ThreadDispatcher* dispatcher = holder->AddComponent<ThreadDispatcher>();
    const std::lock_guard<std::mutex> lock(instanceMutex);
    currentInstance = dispatcher;
    currentRef = engine::Ref<ThreadDispatcher>(dispatcher);
}

ThreadDispatcher* ThreadDispatcher::instance() {
    const std::lock_guard<std::mutex> lock(instanceMutex);
    return currentRef ? currentInstance : nullptr;
}

bool ThreadDispatcher::IsMainThread() {
    if (!mainThreadKnown.load())
        return false;
    const std::lock_guard<std::mutex> lock(mainThreadMutex);
    return std::this_thread::get_id() == mainThreadId;
}

void ThreadDispatcher::DispatchOnMainThread(std::function<void()> action) {
    std::shared_ptr<Queue> queue;
    {
        const std::lock_guard<std::mutex> lock(instanceMutex);
        if (currentInstance)
            queue = currentInstance->actionsDispatched;
    }
    if (!queue)
        throw Halvorn::InvalidOperationException("The thread dispatcher has not been created.");
    const std::lock_guard<std::mutex> lock(queue->mutex);
    queue->actions.push_back(std::move(action));
}

void ThreadDispatcher::Start() {
    const std::lock_guard<std::mutex> lock(mainThreadMutex);
    mainThreadId = std::this_thread::get_id();
    mainThreadKnown.store(true);
}

void ThreadDispatcher::Update() {
    for (;;) {
        std::function<void()> action;
        {
            const std::lock_guard<std::mutex> lock(actionsDispatched->mutex);
            if (actionsDispatched->actions.empty())
                return;
            action = std::move(actionsDispatched->actions.front());
            actionsDispatched->actions.pop_front();
        }
        // A failure leaves the loop and reaches the engine, which logs it.
        if (action)
            action();
    }
}
