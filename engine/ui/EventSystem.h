#pragma once

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

// Turns polled pointer input into UI events. Each frame (while enabled) it
// raycasts under the mouse, or under every touch when there are touches, and
// delivers enter and exit, down, up and click, and potential drag, begin
// drag, drag, drop and end drag. On release the drop reaches the object under
// the pointer before the end of the drag reaches the dragged object. Return
// submits to the selected object. Switching it off releases every pointer.
class EventSystem : public Cloneable<EventSystem> {
  public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);

    // The enabled event system (the first enabled one), or null.
    static EventSystem* current();

    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);
    // Whether the pointer (-1: the mouse) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    // One frame of pointer processing (Update calls it; tests may too).
    void Process();
    // Submits to an object: its submit handlers run. Answers whether any did.
    static bool ExecuteSubmit(GameObject* target);

    void Update() override { Process(); }
    void OnEnable() override;
    void OnDisable() override;

    // Delivers an event to the handlers of type T on one object; answers whether any ran.
    template <class T, class F>
    static bool Execute(GameObject* target, F&& call);
    // The object nearest up the hierarchy (from target) with a live handler of type T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* target);
    // Delivers to the nearest object up the hierarchy that handles T; answers it.
    template <class T, class F>
    static GameObject* ExecuteHierarchy(GameObject* target, F&& call) {
        GameObject* handler = GetEventHandler<T>(target);
        if (handler)
            Execute<T>(handler, call);
        return handler;
    }

  private:
    void ProcessPointers();
    struct Pointer {
        PointerEventData data;
        // The frame's raycast results (kept to avoid reallocating).
        std::vector<RaycastResult> hits;
        // Handles of the objects the data names, so one destroyed between
        // frames reads null instead of dangling.
        Ref<GameObject> enter, press, rawPress, drag;
        std::vector<Ref<GameObject>> hovered;
    };
    static void ForgetDestroyed(Pointer& pointer);
    static void Remember(Pointer& pointer);
    void ProcessPointer(Pointer& pointer, bool pressed, bool released);
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
    void ReleaseAll();

    std::map<int, Pointer> pointers_;
    // Set while Process runs; switching off meanwhile releases the pointers when it ends.
    bool processing_ = false;
    bool releasePending_ = false;
    Ref<GameObject> selected_;
};

}  // namespace engine

#include "engine/ui/EventSystem.inl"
