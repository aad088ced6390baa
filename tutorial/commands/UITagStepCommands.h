#pragma once

#include "tutorial/commands/StepCommand.h"

// What a tutorial does to the tagged controls of a screen. A tag without the component a
// command needs is skipped.

// The tag's selectable control (a button) takes touches or not.
class SetInteractiveUITagStepCommand : public UITagStepCommand {
  public:
    bool interactable = false;
    void HandleUITag(Halvorn::UI::UITag& tag) override;
};

// The tag's lockable element is locked or unlocked.
class SetLockedUITagStepCommand : public UITagStepCommand {
  public:
    bool locked = false;
    void HandleUITag(Halvorn::UI::UITag& tag) override;
};

// The first renderer under the tag's object (inactive ones included) draws with this order.
class SetSortingOrderUITagStepCommand : public UITagStepCommand {
  public:
    int sortingOrder = 0;
    void HandleUITag(Halvorn::UI::UITag& tag) override;
};

// The tag's object is shown or hidden; a hidden tag is found too, so it can be shown again.
class SetVisibleUITagStepCommand : public UITagStepCommand {
  public:
    bool isVisible = false;
    void HandleUITag(Halvorn::UI::UITag& tag) override;
};
