#pragma once

#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch: a click flips it and raises onValueChanged; its graphic
// (a check mark) shows while it is on. In a group, turning one on turns the
// others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  public:
    Toggle() = default;
    Toggle(const Toggle& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }
    void RemapReferences(const CloneMap& map) override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Ref<Graphic> graphic;
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const;

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Set(bool on, bool notify);
    Ref<ToggleGroup> group_;
    bool isOn_ = false;
};

// Keeps at most one of its toggles on (exactly one unless switching off is allowed).
class ToggleGroup : public Cloneable<ToggleGroup> {
  public:
    ToggleGroup() { receivesFrameCalls_ = false; }
    ToggleGroup(const ToggleGroup& other)
        : Cloneable<ToggleGroup>(other), allowSwitchOff(other.allowSwitchOff) {}
    bool allowSwitchOff = false;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
