#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// The per-frame side of scene objects: pending Starts, the update list, the
// deferred destroy queue and the application-wide notifications. The runtime
// drives it; nothing here allocates per frame in the steady state.
class SceneLoop {
  public:
    static void RunStarts();
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    // Destroys everything Destroy() asked for during the frame.
    static void ProcessDestroyQueue();
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();

    // Components in the update list (tests and benchmarks).
    static std::size_t UpdateCount();
    static std::size_t PendingDestroyCount();
    static void Reset();

    // True while the runtime runs a frame: scene loads then wait for its end.
    static bool InFrame();
    static void SetInFrame(bool inFrame);

    // While a hold is open, objects destroyed immediately are dead at once (hooks
    // run, Refs read null) but their memory stays until the outermost hold ends,
    // so a dispatcher that keeps plain pointers across the handlers it calls (the
    // event system) reads a dead object instead of freed memory.
    class DestroyHold {
      public:
        DestroyHold();
        ~DestroyHold();
        DestroyHold(const DestroyHold&) = delete;
        DestroyHold& operator=(const DestroyHold&) = delete;
    };
    // Frees `dead` now, or at the end of the open hold.
    static void Release(std::unique_ptr<Object> dead);

  private:
    friend class Component;
    friend class GameObject;
    friend void Destroy(GameObject* object);
    friend void Destroy(Component* component);

    static void QueueStart(Component* c);
    static void AddUpdate(Component* c);
    static void RemoveUpdate(Component* c);
    static void Forget(Component* c);
    static void QueueDestroy(Object* target);
    static void Compact();
};

}  // namespace engine
