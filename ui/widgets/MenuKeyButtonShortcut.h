#pragma once

#include "ui/views/MenuBase.h"
#include "ui/widgets/KeyButtonShortcut.h"

// A key shortcut that acts only while its menu is the top menu, so the key
// presses the button of the front menu only.
class MenuKeyButtonShortcut : public KeyButtonShortcut {
  public:
    // Unset in the template: the first menu among the shortcut's parents.
    engine::Ref<Halvorn::UI::MenuBase> menuBase;

    void Awake() override;
    void TryClick() override;
};
