/*
 * Drives the small widgets inside a scene and mostly counts the callbacks they raise: click guard,
 * menu shortcut, tab, relays and dropdown filling. Where a component reads its setup on waking or
 * raises an event on enabling, its object is built inactive, filled in and only then activated.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/views/testing/ViewFixture.h"
#include "ui/widgets/EventRelays.h"
#include "ui/widgets/MenuKeyButtonShortcut.h"
#include "ui/widgets/MenuTab.h"
#include "ui/widgets/PointerClickFrame.h"
#include "ui/widgets/SingleTouchButton.h"
#include "ui/widgets/UIUtils.h"

namespace {

class WidgetsTest : public ui_testing::ViewFixture {
  protected:
    // The last accepted frame is static and outlives a test, so a number left by an earlier test
    // could otherwise block a click here.
    WidgetsTest() { PointerClickFrame::Reset(); }
    // The listener keeps the pointer, so the caller's counter must live as long as the button can
    // be clicked.
    SingleTouchButton* MakeButton(const std::string& name, int* clicks) {
        engine::Image* image = MakeGraphic(name, canvas->gameObject(), {0, 0}, {100, 40});
        auto* button = image->gameObject()->AddComponent<SingleTouchButton>();
        button->targetGraphic = image;
        button->onClick.Add([clicks] { ++*clicks; });
        return button;
    }
    engine::Canvas* canvas = MakeCanvas();
};

TEST_F(WidgetsTest, OneClickIsAcceptedPerFrame) {
    int first = 0, second = 0;
    SingleTouchButton* a = MakeButton("A", &first);
    SingleTouchButton* b = MakeButton("B", &second);
    // Reset leaves 0 as the last accepted frame, so a click while the frame count is still 0 would
    // be refused.
    Frame();  // the guard starts at frame 0
    engine::PointerEventData click;
    a->OnPointerClick(click);
    b->OnPointerClick(click);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "the second click of the frame is dropped";
    Frame();
    b->OnPointerClick(click);
    EXPECT_EQ(second, 1) << "accepted again in the next frame";
}

TEST_F(WidgetsTest, AScriptedClickPressesEvenANonInteractableButton) {
    int clicks = 0;
    SingleTouchButton* button = MakeButton("A", &clicks);
    button->SetInteractable(false);
    engine::PointerEventData click;
    button->OnPointerClick(click);
    EXPECT_EQ(clicks, 0);
    // ScriptedClick goes straight to RaiseClick, so two calls within one frame both count.
    button->ScriptedClick();
    button->ScriptedClick();
    EXPECT_EQ(clicks, 2) << "no frame guard either";
}

TEST_F(WidgetsTest, AMenuKeyShortcutActsOnlyWhileItsMenuIsOnTop) {
    View* a = Show(RegisterView("A", {}));
    int clicks = 0, shortcutClicks = 0;
    // Created beneath the view before the shortcut is added, because the shortcut's Awake searches
    // its parents for the menu.
    engine::GameObject* back = engine::GameObject::Create<engine::RectTransform>("Back", a->gameObject());
    back->AddComponent<engine::Button>()->onClick.Add([&clicks] { ++clicks; });
    auto* shortcut = back->AddComponent<MenuKeyButtonShortcut>();
    // The button and the shortcut have separate click lists, so one key press is expected to raise
    // both counters.
    shortcut->onClick.Add([&shortcutClicks] { ++shortcutClicks; });
    EXPECT_EQ(shortcut->menuBase.Get(), a) << "found among its parents";

    // One frame with the key down and one with it up, so the next call counts as a new press.
    auto press = [this] {
        engine::Input::SetKey(engine::KeyCode::Escape, true);
        Frame();
        engine::Input::SetKey(engine::KeyCode::Escape, false);
        Frame();
    };
    press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shortcutClicks, 1);

    // The fixed view becomes the top menu, so TryClick returns before it reaches the base
    // shortcut.
    View* fixed = Show(RegisterView("F", {.type = ViewType::Fixed}));
    ASSERT_EQ(Halvorn::UI::MenuBase::TopMenu(), fixed);
    press();
    EXPECT_EQ(clicks, 1) << "not the front menu";

    // Showing the first view again puts it back in front, and the shortcut works with the menu it
    // found at the start.
    viewManager.Show(*a);
    press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, ATabShowsItsPanelWhileItsToggleIsOn) {
    // Both starting states are run, because Awake has to apply the initial state whether the
    // toggle is on or off.
    for (const bool startsOn : {true, false}) {
        SCOPED_TRACE(startsOn);
        engine::GameObject* page = engine::GameObject::Create("Page");
        engine::Image* off = MakeGraphic("Off", canvas->gameObject(), {0, 0}, {10, 10});
        engine::GameObject* tabObject = engine::GameObject::Create<engine::RectTransform>("Tab");
        // Kept inactive so that Awake waits for the toggle, panel and graphic; run earlier, it
        // would find the panel and graphic unset.
        tabObject->SetActive(false);
        auto* toggle = tabObject->AddComponent<engine::Toggle>();
        toggle->SetIsOnWithoutNotify(startsOn);
        auto* tab = tabObject->AddComponent<MenuTab>();
        tab->panel = page;
        tab->offGraphic = off;
        // Activation runs Awake, so the next two checks see the starting state before the toggle
        // has raised a change.
        tabObject->SetActive(true);
        EXPECT_EQ(page->activeSelf(), startsOn);
        EXPECT_EQ(off->enabled(), !startsOn);
        // Unlike the silent setter above, SetIsOn notifies, so this goes through the tab's
        // subscription.
        toggle->SetIsOn(!startsOn);
        EXPECT_EQ(page->activeSelf(), !startsOn);
        EXPECT_EQ(off->enabled(), startsOn);
    }
}

TEST_F(WidgetsTest, RelaysAndDropdownOptions) {
    engine::GameObject* go = engine::GameObject::Create("Relay");
    int enabled = 0, disabled = 0;
    // Inactive until the listeners are added, so the first enable is already counted.
    go->SetActive(false);
    go->AddComponent<EnableEventRelay>()->OnEnableEvent.Add([&enabled] { ++enabled; });
    go->AddComponent<DisableEventRelay>()->OnDisableEvent.Add([&disabled] { ++disabled; });
    go->SetActive(true);
    go->SetActive(false);
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(disabled, 1);

    auto* dropdown = engine::GameObject::Create<engine::RectTransform>("Dropdown", canvas->gameObject())
                         ->AddComponent<engine::Dropdown>();
    int changes = 0;
    dropdown->onValueChanged.Add([&changes](int) { ++changes; });
    // A leftover entry: the size of 3 below proves that it was replaced and not added to.
    dropdown->AddOptions(std::vector<std::string>{"old"});
    UIUtils::SetupDropdownOptions(*dropdown, 2, {"Low", "Medium", "High"});
    ASSERT_EQ(dropdown->options().size(), 3u);
    EXPECT_EQ(dropdown->options()[2].text, "High");
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changes, 0) << "selected without the change event";
}

}  // namespace
