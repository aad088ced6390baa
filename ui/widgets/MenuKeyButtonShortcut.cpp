/*
 * Looks up the owning menu once on waking, then compares it with the current top menu at each
 * click attempt.
 */
#include "ui/widgets/MenuKeyButtonShortcut.h"

#include "engine/scene/GameObject.h"

void MenuKeyButtonShortcut::Awake() {
    KeyButtonShortcut::Awake();
    if (!menuBase)
        menuBase = GetComponentInParent<Halvorn::UI::MenuBase>(true);
}

void MenuKeyButtonShortcut::TryClick() {
    if (Halvorn::UI::MenuBase::TopMenu() != menuBase.Get())
        return;
    KeyButtonShortcut::TryClick();
}
