/*
 * Turns mouse, touch and submit input into calls on the handler interfaces of scene objects. Each
 * Process raycasts per pointer, then handles press and release, hover and drag in that order.
 * Pointer state lives in a map keyed by pointer id and survives between frames; raw object
 * pointers in the event data are rebuilt from tracked references at the start of each pass and
 * stored back at its end. Work that would drop pointers in the middle of a pass is put off until
 * it ends.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneLoop.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {

std::vector<EventSystem*>& Registry() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Returns the nearest object that is an ancestor of both, counting the objects themselves, or null
// when either is null or they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y)
                return x;
    return nullptr;
}

// Shares the pointer map with the touches, which are keyed by finger id.
constexpr int kMousePointer = -1;

}  // namespace

// Only settings are copied; pointers in flight and the selection stay with the source.
EventSystem::EventSystem(const EventSystem& other)
    : Cloneable<EventSystem>(other),
      pixelDragThreshold(other.pixelDragThreshold),
      sendNavigationEvents(other.sendNavigationEvents) {}

EventSystem* EventSystem::current() {
    // The system enabled earliest wins; when it is disabled, the next one takes over.
    return Registry().empty() ? nullptr : Registry().front();
}

void EventSystem::OnEnable() {
    Registry().push_back(this);
}

void EventSystem::OnDisable() {
    ReleaseAll();
    std::erase(Registry(), this);
}

// Ends running drags and hovers so that no object is left believing the pointer is still on it,
// then drops all pointers.
void EventSystem::ReleaseAll() {
    // ProcessPointers holds references into pointers_, and clearing the map under it would leave
    // them dangling, so the request is only noted.
    if (processing_) {
        releasePending_ = true;
        return;
    }
    for (auto& [id, pointer] : pointers_) {
        ForgetDestroyed(pointer);
        PointerEventData& data = pointer.data;
        if (data.pointerDrag && data.dragging)
            Execute<IEndDragHandler>(data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        HandlePointerExitAndEnter(data, nullptr);
    }
    pointers_.clear();
}

// OnDeselect runs while the old object is still the selection, OnSelect after the new one is
// stored. Selecting the same object again sends nothing.
void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object)
        return;
    if (old)
        Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = object;
    if (object)
        Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.data.pointerEnter != nullptr;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    GraphicRaycaster::RaycastAll(data.position, results);
}

bool EventSystem::ExecuteSubmit(GameObject* target) {
    return Execute<ISubmitHandler>(target, [](ISubmitHandler& h) { h.OnSubmit(); });
}

void EventSystem::Process() {
    // A handler that calls back into Process must not start a second pass over the same pointers.
    if (processing_)
        return;
    // Handlers may destroy objects immediately, this one included; the pointers
    // held across them then read dead objects, not freed memory.
    SceneLoop::DestroyHold hold;
    processing_ = true;
    ProcessPointers();
    processing_ = false;
    // Runs after processing_ is cleared; otherwise ReleaseAll would only postpone itself again.
    if (releasePending_) {
        releasePending_ = false;
        ReleaseAll();
    }
}

void EventSystem::ProcessPointers() {
    if (sendNavigationEvents && Input::GetKeyDown(KeyCode::Return) && selected_)
        ExecuteSubmit(selected_.Get());
    const auto& touches = Input::touches();
    // While there are touches, the mouse is not looked at in that frame.
    if (!touches.empty()) {
        for (const Touch& t : touches) {
            Pointer& p = pointers_[t.fingerId];
            p.data.pointerId = t.fingerId;
            // A new finger has no earlier position to measure from, so its first delta is zero.
            p.data.delta = t.phase == TouchPhase::Began ? Vector2() : t.position - p.data.position;
            p.data.position = t.position;
            const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            ProcessPointer(p, t.phase == TouchPhase::Began, released);
            if (released) {
                // Handlers may have destroyed objects during ProcessPointer, so the raw pointers
                // are read again before the exit events go out.
                ForgetDestroyed(p);
                HandlePointerExitAndEnter(p.data, nullptr);
                // A lifted finger leaves no hover behind, unlike the mouse, whose entry stays
                // between frames.
                pointers_.erase(t.fingerId);
            }
        }
        return;
    }
    if (!Input::mousePresent())
        return;
    Pointer& mouse = pointers_[kMousePointer];
    mouse.data.pointerId = kMousePointer;
    const Vector2 position = Input::mousePosition();
    mouse.data.delta = position - mouse.data.position;
    mouse.data.position = position;
    ProcessPointer(mouse, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
    const Vector2 scroll = Input::mouseScrollDelta();
    if (scroll != Vector2()) {
        // The wheel scrolls what is under the pointer; scroll views move 20 units a notch.
        PointerEventData wheel = mouse.data;
        wheel.delta = scroll * 20.0f;
        ExecuteHierarchy<IScrollHandler>(mouse.data.pointerCurrentRaycast.gameObject,
                                         [&wheel](IScrollHandler& h) { h.OnScroll(wheel); });
    }
}

// Rebuilds the raw pointers from the tracked references, so objects destroyed since Remember
// become null or leave the hovered list.
void EventSystem::ForgetDestroyed(Pointer& p) {
    PointerEventData& d = p.data;
    d.pointerEnter = p.enter.Get();
    d.pointerPress = p.press.Get();
    d.rawPointerPress = p.rawPress.Get();
    d.pointerDrag = p.drag.Get();
    d.hovered.clear();
    for (auto& ref : p.hovered)
        if (GameObject* go = ref.Get())
            d.hovered.push_back(go);
    // A drag cannot outlive its object; clearing the flag keeps a later release from sending drop
    // events for it.
    if (!d.pointerDrag)
        d.dragging = false;
}

void EventSystem::Remember(Pointer& p) {
    const PointerEventData& d = p.data;
    p.enter = d.pointerEnter;
    p.press = d.pointerPress;
    p.rawPress = d.rawPointerPress;
    p.drag = d.pointerDrag;
    p.hovered.assign(d.hovered.begin(), d.hovered.end());
}

void EventSystem::ProcessPointer(Pointer& pointer, bool pressed, bool released) {
    PointerEventData& data = pointer.data;
    // Has to come before anything reads the data, just as Remember has to come last, or the next
    // pass would restore old targets.
    ForgetDestroyed(pointer);
    RaycastAll(data, pointer.hits);
    data.pointerCurrentRaycast = pointer.hits.empty() ? RaycastResult{} : pointer.hits.front();
    ProcessPress(data, pressed, released);
    // On a plain release ProcessPress has already ended the drag, so only the hover is brought up
    // to date.
    if (!released || pressed) {
        ProcessMove(data);
        ProcessDrag(data);
    } else {
        ProcessMove(data);
    }
    Remember(pointer);
}

void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* current = data.pointerCurrentRaycast.gameObject;
    if (pressed) {
        data.eligibleForClick = true;
        // With no delta, ProcessDrag returns early in the frame of the press, so a drag begins at
        // the earliest in the next one.
        data.delta = Vector2();
        data.dragging = false;
        data.useDragThreshold = true;
        data.used = false;
        data.pressPosition = data.position;
        data.pointerPressRaycast = data.pointerCurrentRaycast;
        // Pressing elsewhere than the selection deselects it.
        if (GetEventHandler<ISelectHandler>(current) != selected_.Get())
            SetSelectedGameObject(nullptr);
        if (data.pointerEnter != current)
            HandlePointerExitAndEnter(data, current);
        GameObject* newPressed = ExecuteHierarchy<IPointerDownHandler>(
            current, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        // Objects that only handle clicks, such as a row of an open dropdown, still have to be
        // recorded as pressed, or the release would find nothing to click.
        if (!newPressed)
            newPressed = GetEventHandler<IPointerClickHandler>(current);
        const double now = Time::unscaledTime();
        if (newPressed && newPressed == data.rawPointerPress && now - data.clickTime < 0.3) {
            ++data.clickCount;
        } else {
            data.clickCount = 1;
        }
        data.clickTime = now;
        data.pointerPress = newPressed;
        data.rawPointerPress = current;
        // Only a candidate for now: dragging stays false until the pointer has moved far enough.
        data.pointerDrag = GetEventHandler<IDragHandler>(current);
        if (data.pointerDrag)
            Execute<IInitializePotentialDragHandler>(
                data.pointerDrag,
                [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    if (released) {
        if (data.pointerPress)
            Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // A click needs press and release to resolve to the same handler. Pressing a button's
        // label and releasing on its background counts, because both lead up to the button;
        // releasing outside it does not.
        GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(current);
        if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
            Execute<IPointerClickHandler>(data.pointerPress,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        // The drop goes first, then the end of the drag.
        if (data.pointerDrag && data.dragging)
            ExecuteHierarchy<IDropHandler>(current, [&](IDropHandler& h) { h.OnDrop(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        if (data.pointerDrag && data.dragging)
            Execute<IEndDragHandler>(data.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.dragging = false;
        data.pointerDrag = nullptr;
        if (current != data.pointerEnter) {
            // Leaves everything first and then enters afresh, so ancestors shared by the old and
            // new targets also get an exit and an enter.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, current);
        }
    }
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    // A pointer that rests sends no drag events, even in the middle of a drag.
    if (!data.pointerDrag || !data.IsPointerMoving())
        return;
    if (!data.dragging) {
        const float moved = Vector2::Distance(data.pressPosition, data.position);
        // With a threshold of 10, a pointer 6 pixels from the press waits and one at 10 starts the
        // drag. A handler can skip the wait by clearing useDragThreshold in
        // OnInitializePotentialDrag, which runs after the press has set it.
        if (data.useDragThreshold && moved < static_cast<float>(pixelDragThreshold))
            return;
        Execute<IBeginDragHandler>(data.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        // A drag that is not the pressed object's own cancels the press.
        Execute<IPointerUpHandler>(data.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The later release then gives no click, so dragging a scrolling area by a button inside
        // it does not trigger the button.
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Tested again, because the handlers called above receive the data by reference and may have
    // cleared the target.
    if (data.pointerDrag)
        Execute<IDragHandler>(data.pointerDrag, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Moves the hover from the old target to the new one, child first on both sides. Going from C to D
// under a common parent B sends an exit to C and an enter to D, while B and its ancestors notice
// nothing.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    if (!newEnter || !data.pointerEnter) {
        // Iterates over a copy, since exit handlers can change the list through the data. This
        // also covers an entered object that was destroyed: its surviving ancestors are exited
        // here and entered again below.
        const std::vector<GameObject*> hovered = data.hovered;
        for (GameObject* go : hovered)
            Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter == newEnter && newEnter)
        return;
    GameObject* common = FindCommonRoot(data.pointerEnter, newEnter);
    if (data.pointerEnter) {
        for (GameObject* t = data.pointerEnter; t && t != common; t = t->parent()) {
            Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
            // Keeps hovered equal to the chain that has been entered but not yet left.
            std::erase(data.hovered, t);
        }
    }
    // Set before the enter events, so handlers already see the new target in the data.
    data.pointerEnter = newEnter;
    for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
        Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        data.hovered.push_back(t);
    }
}

}  // namespace engine
