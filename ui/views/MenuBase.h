#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace Halvorn::UI {

// The base of every menu: a component on the root of a UI template. Showing
// activates its object, hiding deactivates it, closing destroys it. One menu
// is the top menu (the last one that became top); each menu remembers the
// menu that was top before it, so going back can close a chain of menus and
// show the one reached.
class MenuBase : public engine::Component {
  public:
    // The menu that last became top; reads null once that menu is destroyed.
    static MenuBase* TopMenu() { return topMenu_.Get(); }
    static void SetTopMenu(MenuBase* menu) { topMenu_ = menu; }

    // Raised when the menu's object is destroyed.
    engine::Event<MenuBase*> DestroyEvent;

    // Template value: hide the menu right after its creation.
    bool hideOnAwake = false;
    bool showPreviousMenuOnHide = true;
    bool showPreviousMenuOnClose = true;
    // The menu that was top when this one first became top, or the one given
    // to Show(previousMenu); a destroyed menu reads as none.
    engine::Ref<MenuBase> previousMenu;

    MenuBase* PreviousMenu() const { return previousMenu.Get(); }
    void SetPreviousMenu(MenuBase* menu) { previousMenu = menu; }
    bool HideOnAwake() const { return hideOnAwake; }
    bool ShowPreviousMenuOnHide() const { return showPreviousMenuOnHide; }
    bool ShowPreviousMenuOnClose() const { return showPreviousMenuOnClose; }
    // Set by Close and the going-back operations; never cleared.
    bool IsClosing() const { return isClosing_; }

    void Show();
    void Show(MenuBase* previous);
    void Hide();
    void Close();
    // Closes `count` menus along the previous chain, starting with this one,
    // and shows the menu reached when asked to.
    void Back(int count, bool showPreviousMenu);
    void Back(bool showPreviousMenu) { Back(1, showPreviousMenu); }
    // Closes every menu up the previous chain and shows the first one.
    void BackToRoot();

    void TrySetTopMenu();
    void TryShowPreviousMenu();
    bool ShouldShowPreviousMenu() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Activation, deactivation and destruction; views add their protocol.
    virtual void OnShow();
    virtual void OnHide();
    virtual void OnClose();

  protected:
    void MarkClosing() { isClosing_ = true; }

  private:
    static inline engine::Ref<MenuBase> topMenu_;
    bool isClosing_ = false;
};

}  // namespace Halvorn::UI
