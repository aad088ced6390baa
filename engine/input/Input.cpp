#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <unordered_set>

namespace engine {
namespace {

struct TouchSlot {
    Touch touch;
    // Ended or canceled during the frame it began: shown as Began now, ended next frame.
    std::optional<TouchPhase> pendingEnd;
    Vector2 frameStart;
};

struct InputState {
    Vector2 mouse;
    bool mousePresent = false;
    std::array<bool, Input::kMouseButtons> held{};
    std::array<bool, Input::kMouseButtons> down{};
    std::array<bool, Input::kMouseButtons> up{};
    bool touchSupported = false;
    std::vector<TouchSlot> slots;
    std::vector<Touch> touches;
    std::unordered_set<int> keysHeld;
    std::unordered_set<int> keysDown;
    std::unordered_set<int> keysUp;
    std::string text;
    Vector2 scroll;
};

InputState& State() {
    static InputState state;
    return state;
}

bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
}

void Publish() {
    auto& s = State();
    s.touches.clear();
    for (const auto& slot : s.slots) s.touches.push_back(slot.touch);
}

TouchSlot* FindSlot(int fingerId) {
    auto& slots = State().slots;
    const auto it = std::find_if(slots.begin(), slots.end(), [&](const TouchSlot& t) {
        return t.touch.fingerId == fingerId && t.touch.phase != TouchPhase::Ended &&
               t.touch.phase != TouchPhase::Canceled;
    });
    return it == slots.end() ? nullptr : &*it;
}

void EndTouch(int fingerId, std::optional<Vector2> position, TouchPhase phase) {
    TouchSlot* slot = FindSlot(fingerId);
    if (!slot)
        return;
    if (position) {
        slot->touch.position = *position;
        slot->touch.deltaPosition = *position - slot->frameStart;
    }
    if (slot->touch.phase == TouchPhase::Began) {
        slot->pendingEnd = phase;
    } else {
        slot->touch.phase = phase;
    }
    Publish();
}

}  // namespace

Vector2 Input::mousePosition() {
    return State().mouse;
}
bool Input::mousePresent() {
    return State().mousePresent;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().held[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && State().down[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && State().up[static_cast<std::size_t>(button)];
}

bool Input::touchSupported() {
    return State().touchSupported;
}
int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Index out of bounds.");
    return touches[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
    return State().touches;
}

bool Input::GetKey(KeyCode key) {
    return State().keysHeld.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return State().keysDown.count(static_cast<int>(key)) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return State().keysUp.count(static_cast<int>(key)) > 0;
}
bool Input::anyKeyDown() {
    const auto& s = State();
    return !s.keysDown.empty() || std::any_of(s.down.begin(), s.down.end(), [](bool d) { return d; });
}

void Input::SetMousePosition(Vector2 position) {
    State().mouse = position;
    State().mousePresent = true;
}

void Input::SetMouseButton(int button, bool down) {
    if (!ValidButton(button))
        return;
    auto& s = State();
    const auto b = static_cast<std::size_t>(button);
    if (s.held[b] == down)
        return;
    s.held[b] = down;
    (down ? s.down : s.up)[b] = true;
}

Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}
void Input::AddMouseScroll(Vector2 delta) {
    State().scroll += delta;
}

void Input::SetTouchSupported(bool supported) {
    State().touchSupported = supported;
}

void Input::TouchBegan(int fingerId, Vector2 position) {
    if (FindSlot(fingerId))
        TouchCanceled(fingerId);
    State().slots.push_back(
        TouchSlot{Touch{fingerId, position, {}, TouchPhase::Began, 1}, std::nullopt, position});
    Publish();
}

void Input::TouchMoved(int fingerId, Vector2 position) {
    TouchSlot* slot = FindSlot(fingerId);
    if (!slot)
        return;
    slot->touch.position = position;
    slot->touch.deltaPosition = position - slot->frameStart;
    if (slot->touch.phase != TouchPhase::Began) {
        slot->touch.phase =
            slot->touch.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    Publish();
}

void Input::TouchEnded(int fingerId, Vector2 position) {
    EndTouch(fingerId, position, TouchPhase::Ended);
}
void Input::TouchCanceled(int fingerId) {
    EndTouch(fingerId, std::nullopt, TouchPhase::Canceled);
}

void Input::SetKey(KeyCode key, bool down) {
    auto& s = State();
    const int code = static_cast<int>(key);
    const bool wasHeld = s.keysHeld.count(code) > 0;
    if (wasHeld == down)
        return;
    if (down) {
        s.keysHeld.insert(code);
        s.keysDown.insert(code);
    } else {
        s.keysHeld.erase(code);
        s.keysUp.insert(code);
    }
}

void Input::EndFrame() {
    auto& s = State();
    s.text.clear();
    s.scroll = {};
    s.down.fill(false);
    s.up.fill(false);
    s.keysDown.clear();
    s.keysUp.clear();
    std::erase_if(s.slots, [](const TouchSlot& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& slot : s.slots) {
        slot.frameStart = slot.touch.position;
        slot.touch.deltaPosition = {};
        if (slot.pendingEnd) {
            slot.touch.phase = *slot.pendingEnd;
            slot.pendingEnd.reset();
        } else {
            slot.touch.phase = TouchPhase::Stationary;
        }
    }
    Publish();
}

const std::string& Input::inputString() {
    return State().text;
}
void Input::AddInputText(const std::string& text) {
    State().text += text;
}

void Input::Reset() {
    State() = InputState{};
}

}  // namespace engine
