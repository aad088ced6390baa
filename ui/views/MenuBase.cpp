/*
 * Links menus into a chain through previousMenu and tracks the top one. Hiding or closing a menu
 * disables its object, and OnDisable then decides whether the previous menu is shown again.
 */
#include "ui/views/MenuBase.h"

#include "engine/scene/GameObject.h"

namespace Halvorn::UI {

void MenuBase::Show() {
    OnShow();
    // Needed for a menu that is already active, where OnEnable does not run; otherwise this second
    // call returns early.
    TrySetTopMenu();
}

void MenuBase::Show(MenuBase* previous) {
    previousMenu = previous;
    Show();
}

void MenuBase::Hide() {
    OnHide();
}

void MenuBase::Close() {
    // Set before OnClose, so that OnDisable follows the closing flag and not the hiding one.
    isClosing_ = true;
    OnClose();
}

void MenuBase::Back(int count, bool showPreviousMenu) {
    MenuBase* menu = this;
    for (int i = 0; i < count && menu; ++i) {
        MenuBase* next = menu->PreviousMenu();
        // Keeps each closed menu from showing its predecessor, which may be closed next. With A, B
        // and C stacked, Back(2, true) on C closes C and B and shows A.
        menu->showPreviousMenuOnClose = false;
        menu->isClosing_ = true;
        menu->OnClose();
        menu = next;
    }
    if (menu && showPreviousMenu) {
        menu->OnShow();
        menu->TrySetTopMenu();
    }
}

void MenuBase::BackToRoot() {
    MenuBase* menu = this;
    while (MenuBase* previous = menu->PreviousMenu()) {
        menu->isClosing_ = true;
        menu->showPreviousMenuOnClose = false;
        menu->OnClose();
        menu = previous;
    }
    menu->OnShow();
    menu->TrySetTopMenu();
}

void MenuBase::TrySetTopMenu() {
    if (TopMenu() == this)
        return;
    // A predecessor given through Show(previous) is kept; otherwise the current top becomes it.
    if (!previousMenu)
        previousMenu = TopMenu();
    topMenu_ = this;
}

bool MenuBase::ShouldShowPreviousMenu() const {
    return isClosing_ ? showPreviousMenuOnClose : showPreviousMenuOnHide;
}

void MenuBase::TryShowPreviousMenu() {
    MenuBase* previous = PreviousMenu();
    if (!previous || !ShouldShowPreviousMenu())
        return;
    previous->OnShow();
    previous->TrySetTopMenu();
}

void MenuBase::Awake() {
    if (hideOnAwake)
        OnHide();
}

void MenuBase::OnEnable() {
    TrySetTopMenu();
}

void MenuBase::OnDisable() {
    TryShowPreviousMenu();
}

void MenuBase::OnDestroy() {
    DestroyEvent.Invoke(this);
}

void MenuBase::OnShow() {
    gameObject()->SetActive(true);
}

void MenuBase::OnHide() {
    gameObject()->SetActive(false);
}

void MenuBase::OnClose() {
    engine::Destroy(gameObject());
}

}  // namespace Halvorn::UI
