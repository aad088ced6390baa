/*
 * Drives buttons, toggles, a dropdown, an input field and a scroll view with scripted mouse, wheel
 * and keyboard input, then checks their state and the notifications they send. Input is written to
 * the static Input state and takes effect when a frame is stepped; the mouse helpers step one
 * themselves, while text, key and wheel input needs an explicit Frame(). Tests build their widgets
 * first and step a frame before the first press. ScrollRectTest reuses the canvas set up by
 * WidgetsTest and adds a clipped view whose content has known offsets, so positions can be checked
 * as exact numbers.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/testing/UiFixture.h"

namespace engine {
namespace {

class WidgetsTest : public testing::UiFixture {
  protected:
    // The base constructor has already set the 800 x 600 screen, which the canvas needs when
    // MakeCanvas updates its root rect.
    void SetUp() override {
        MakeEventSystem();
        canvas = MakeCanvas();
        Frame();
    }
    // Takes a point relative to the canvas centre, as Widget does, and adds half the screen: {100,
    // 0} becomes {500, 300}. Press and release fall in two separate frames.
    void Click(Vector2 canvasPoint) {
        MouseDown(canvasPoint + Vector2(400, 300));
        MouseUp(canvasPoint + Vector2(400, 300));
    }
    // Puts the widget on the same object as its image and links the two by hand. `centre` counts
    // from the parent's centre; a null parent means the canvas.
    template <class W>
    W* Widget(const std::string& name, Vector2 centre, Vector2 size = {100, 40},
              GameObject* parent = nullptr) {
        Image* image = MakeGraphic(name, parent ? parent : canvas->gameObject(), centre, size);
        W* widget = image->gameObject()->AddComponent<W>();
        widget->targetGraphic = image;
        return widget;
    }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetsTest, ButtonClicksOnlyWhileInteractable) {
    auto* button = Widget<Button>("button", {0, 0});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Frame();
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Click({0, 0});
    EXPECT_EQ(clicks, 1);
    // The state colour goes into the tint, apart from the image's own colour, so enabling the
    // button again has nothing to restore there.
    EXPECT_EQ(button->targetGraphic->tint, button->colors.disabledColor);
    EXPECT_EQ(button->targetGraphic->color, Color::white()) << "the image keeps its own colour";
    button->SetInteractable(true);
    // The group sits on the button's parent, and the button's own flag is true again, so the
    // refused click below can come only from the group.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click({0, 0});
    EXPECT_EQ(clicks, 1) << "a group that is not interactable disables the buttons below";
    group->interactable = true;
    Click({0, 0});
    EXPECT_EQ(clicks, 2);
    // Submitting runs the click handlers without any pointer input.
    button->OnSubmit();
    EXPECT_EQ(clicks, 3);
}

TEST_F(WidgetsTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    auto* a = Widget<Toggle>("a", {-100, 0});
    auto* b = Widget<Toggle>("b", {100, 0});
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<bool> changes;
    b->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    // Starts with the other toggle on, so the click on `b` has something to switch off.
    a->SetIsOn(true);
    Frame();
    Click({100, 0});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn()) << "turning one on turns the other off";
    Click({100, 0});
    EXPECT_TRUE(b->isOn()) << "the last one on stays on";
    group->allowSwitchOff = true;
    Click({100, 0});
    EXPECT_FALSE(b->isOn());
    b->SetIsOnWithoutNotify(true);
    // The first click gives true, the second is refused and gives nothing, the third gives false,
    // and the silent set adds nothing.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(WidgetsTest, DropdownOptionsValueAndCaption) {
    auto* dropdown = Widget<Dropdown>("dropdown", {0, 0});
    auto* caption = MakeGraphic<Text>("caption", dropdown->gameObject(), {0, 0}, {100, 40});
    dropdown->captionText = caption;
    std::vector<int> changes;
    dropdown->onValueChanged.Add([&](int v) { changes.push_back(v); });
    // Adding options refreshes the caption by itself: value 0 shows the first one.
    dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
    EXPECT_EQ(caption->text(), "Low");
    dropdown->SetValueWithoutNotify(2);
    EXPECT_EQ(caption->text(), "High");
    EXPECT_TRUE(changes.empty());
    // With three options 9 is cut to index 2, already the value, so the list of changes stays
    // empty until Choose(1) below.
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->value(), 2) << "clamped to the options, unchanged, no notification";
    Frame();
    Click({0, 0});
    EXPECT_TRUE(dropdown->IsExpanded());
    dropdown->Choose(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes, (std::vector<int>{1}));
    dropdown->ClearOptions();
    EXPECT_EQ(caption->text(), "");
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextWhileFocused) {
    auto* field = Widget<InputField>("field", {0, 0});
    auto* shown = MakeGraphic<Text>("text", field->gameObject(), {0, 0}, {100, 40});
    auto* hint = MakeGraphic<Text>("hint", field->gameObject(), {0, 0}, {100, 40});
    field->textComponent = shown;
    field->placeholder = hint;
    field->characterLimit = 5;
    field->contentType = InputField::ContentType::IntegerNumber;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
    // Text typed without focus must be dropped, not kept for later: a kept "12" would show up in
    // the text checked after the click.
    Input::AddInputText("12");
    Frame();
    EXPECT_EQ(field->text(), "") << "not focused yet";
    Click({0, 0});
    EXPECT_TRUE(field->isFocused());
    // The letter is dropped, leaving "-45678"; the minus counts towards the limit of 5, so the 8
    // is lost too.
    Input::AddInputText("-4a5678");
    Frame();
    EXPECT_EQ(field->text(), "-4567") << "digits (and a leading minus) up to the limit";
    EXPECT_EQ(shown->text(), "-4567");
    EXPECT_FALSE(hint->enabled());
    // The key is down for a single frame and so removes one character.
    Input::SetKey(KeyCode::Backspace, true);
    Frame();
    Input::SetKey(KeyCode::Backspace, false);
    EXPECT_EQ(field->text(), "-456");
    Input::SetKey(KeyCode::Return, true);
    Frame();
    Input::SetKey(KeyCode::Return, false);
    // A further frame with the key up would show a refocus that comes one frame late.
    Frame();
    EXPECT_FALSE(field->isFocused()) << "return ends editing and does not refocus";
    EXPECT_EQ(ended, (std::vector<std::string>{"-456"}));
}

class ScrollRectTest : public WidgetsTest {
  protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // A 200 x 200 view over 200 x 600 content, anchored at the top.
        RectTransform* view = MakeRect("view", canvas->gameObject(), {0, 0}, {200, 200});
        // The content is a bare rect without a graphic, so this image is what the pointer hits
        // where no button lies.
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Clamping without inertia makes the content's position depend on the input alone, not on
        // how many frames pass.
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        content = MakeRect("content", view->gameObject(), {0, 0}, {200, 600});
        // Stretches the content across the view's top edge and hangs it from its own top. The size
        // must be set again afterwards: with stretched anchors its x is added to the parent's
        // width, so the earlier 200 would make it 400 wide. The anchored y then runs from 0 at the
        // top to 600 - 200 = 400 at the bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 600});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        Frame();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsContentEnds) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "at the top";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3) << "at the bottom: moved up by the overflow";
    // Position n maps to y = (1 - n) * 400, so 0.5 gives 200.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4);
}

TEST_F(ScrollRectTest, ClampedDragStopsAtTheEndsAndButtonsInsideGiveUpTheirPress) {
    // The content's centre lies 200 below the view's centre (100 - 300), so 250 above it puts the
    // button at +50, where the press below lands.
    auto* button = Widget<Button>("button", {0, 250}, {100, 40}, content->gameObject());
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Frame();
    MouseDown({400, 300 + 50});
    EXPECT_TRUE(button->isPointerDown()) << "the press lands on the button";
    MouseMove({400, 300 + 150});
    EXPECT_FALSE(button->isPointerDown()) << "the scroll view's drag takes the press over";
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
    // The pointer may leave the screen during a drag. It is now 850 above the press, far more than
    // the 400 of travel.
    MouseMove({400, 300 + 900});
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3) << "clamped at the bottom of the content";
    MouseMove({400, 300 - 400});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3) << "clamped at the top";
    MouseUp({400, 300 - 400});
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    EXPECT_FALSE(button->isPointerDown());
}

TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointer) {
    MouseMove({400, 300});
    // A negative wheel y scrolls towards the end of the content, 20 units a notch.
    Input::AddMouseScroll({0, -3});
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3) << "three notches down move the content up by 60";
    // Ten notches back would be 200 units, from 60 to -140, so the clamp holds it at 0.
    Input::AddMouseScroll({0, 10});
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3) << "clamped at the top";
}

TEST_F(ScrollRectTest, MaskClipsThePointer) {
    auto* below = Widget<Button>("below", {0, -300}, {100, 40}, content->gameObject());
    int clicks = 0;
    below->onClick.Add([&] { ++clicks; });
    Frame();
    // The button's centre is 300 below the content's top: outside the 200-high view.
    Click({0, 100 - 300});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
