/*
 * Flips switches and keeps the toggles of a group exclusive. Every change of value goes through
 * Toggle::Set, which may refuse it, then updates the check graphic, has the group turn the others
 * off, and raises the event last. A group knows only the toggles registered with it: they join
 * when enabled or when SetGroup is called on an active one, and leave when disabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), graphic(other.graphic), group_(other.group_), isOn_(other.isOn_) {}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    graphic = map.Map(graphic.Get());
    group_ = map.Map(group_.Get());
}

ToggleGroup* Toggle::group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get())
        old->Unregister(this);
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        if (isOn_)
            group->NotifyToggleOn(this, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get())
        g->Register(this);
    // Brings the check graphic in line with a value that was copied or loaded without passing
    // through Set.
    if (Graphic* check = graphic.Get())
        check->SetEnabled(isOn_);
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get())
        g->Unregister(this);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_)
        return;
    ToggleGroup* g = group_.Get();
    // The last toggle on in a group that does not allow it stays on.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff && g->AnyTogglesOn()) {
        bool othersOn = false;
        // With A and B both on, A may go off; with A alone on, the call returns with no change and
        // no event.
        for (Toggle* t : g->toggles()) othersOn = othersOn || (t != this && t->isOn_);
        if (!othersOn)
            return;
    }
    // Stored before the group and the listeners are told, so they already see the new value. If A
    // is on and B is clicked, A reports false first and then B reports true.
    isOn_ = on;
    if (Graphic* check = graphic.Get())
        check->SetEnabled(on);
    if (on && g && isActiveAndEnabled())
        g->NotifyToggleOn(this, notify);
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit() {
    if (IsInteractable())
        SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Without lifting the rule, the last toggle still on would refuse to go off.
    allowSwitchOff = true;
    // Walks a copy, because a listener may enable or disable toggles and so change toggles_ during
    // the loop.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* toggle) {
    // SetGroup and OnEnable may both register the same toggle; it is listed once.
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
        toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase(toggles_, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        // isOn is read at each step, since a listener called earlier in the loop may already have
        // switched this one off.
        if (t == toggle || !t->isOn())
            continue;
        const bool keep = allowSwitchOff;
        allowSwitchOff = true;
        if (notify) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
        allowSwitchOff = keep;
    }
}

}  // namespace engine
