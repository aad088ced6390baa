#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/scene/Component.h"

// The queue through which other threads hand work to the main thread: any
// thread may add actions, the main thread runs them once per frame until the
// queue is empty, also those added during that drain. An action that fails
// ends that frame's drain (the engine logs it); the rest run from the next
// frame on. The only structure the game shares between threads.
class ThreadDispatcher : public engine::Component {
  public:
    ThreadDispatcher();
    ~ThreadDispatcher() override;

    // Creates the "ThreadDispatcher" object, kept across scene loads, unless
    // one still exists.
    static void Create();
    static ThreadDispatcher* instance();
    // True on the thread that started the dispatcher; false before it started.
    static bool IsMainThread();
    // Any thread, once Create has run; throws InvalidOperationException before.
    static void DispatchOnMainThread(std::function<void()> action);

    void Start() override;
    void Update() override;

  private:
    struct Queue {
        std::mutex mutex;
        std::deque<std::function<void()>> actions;
    };
    std::shared_ptr<Queue> actionsDispatched;
};
