// The view framework in one scripted scene: the real event system and
// templates, scripted pointer input and a manual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "ui/messages/GenericMessageManager.h"
#include "ui/messages/GenericMessageView.h"
#include "ui/templates/BuiltInViewTemplates.h"
#include "ui/tooltips/Tooltip.h"
#include "ui/tooltips/TooltipClickTrigger.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/views/testing/FakeLocalization.h"
#include "ui/views/testing/ViewFixture.h"
#include "ui/widgets/PointerClickFrame.h"
#include "ui/widgets/SingleTouchButton.h"

namespace {

using ui_testing::JournalView;

// Adds the built-in templates, an event system and the localization, tooltip and message services
// to the view fixture. Members are destroyed in reverse order, so the message manager goes first,
// while the localization and the base fixture's view manager still exist.
class ViewsSceneTest : public ui_testing::ViewFixture {
  protected:
    ViewsSceneTest() {
        BuiltInViewTemplates::Register();
        PointerClickFrame::Reset();
        MakeEventSystem();
        locator.Register(&localization);
        tooltipManager = engine::GameObject::Create("TooltipManager")->AddComponent<TooltipManager>();
        locator.Register(tooltipManager);
        // Built here and not in the member list, so that the templates are registered before the
        // manager is given the address of its overlay.
        messages = std::make_unique<GenericMessageManager>(
            viewManager,
            Halvorn::AssetManagement::AssetReference(BuiltInViewTemplates::kGenericMessageOverlay));
        localization.texts = {{"MsgNoCoins", "Not enough coins"}, {"MsgNoSpace", "No space left"}};
    }

    // A tap target in a view: an image of the given size at a point of the
    // view's 720 x 1280 canvas.
    engine::Image* Target(View* view, const std::string& name, engine::Vector2 at) {
        engine::Image* image = MakeGraphic(name, view->gameObject(), at, {200, 100});
        return image;
    }
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. The result is fed
    // straight to touch input, which relies on world and screen units being the same in this
    // set-up. The component must sit on a RectTransform, as the cast is not checked.
    static engine::Vector2 ScreenCentre(const engine::Component* c) {
        const auto corners = dynamic_cast<const engine::RectTransform*>(c->transform())->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Press and release fall in separate frames, so the event system sees one after the other and
    // the click has been handled when Tap returns.
    void Tap(engine::Vector2 at) {
        engine::Input::TouchBegan(1, at);
        Frame();
        engine::Input::TouchEnded(1, at);
        Frame();
    }
    // Adding 0.5 makes the cast round to the nearest frame instead of cutting off: 0.2 s is 12
    // frames and 0.5 s is 30.
    void Seconds(double seconds) { runtime->StepFrames(static_cast<int>(seconds * 60 + 0.5), 1.0 / 60); }

    ui_testing::FakeLocalization localization;
    TooltipManager* tooltipManager = nullptr;
    std::unique_ptr<GenericMessageManager> messages;
};

// One scene runs through all the steps, so what one step leaves behind is the start of the next;
// moving or removing a step changes what the later ones find on screen.
TEST_F(ViewsSceneTest, ScreenAndTwoOverlaysMessagesATooltipAndTheClickGuard) {
    engine::Input::SetTouchSupported(true);
    View* screen = Show(RegisterView("S", {.type = ViewType::Screen}));
    View* a = Show(RegisterView("A", {.leaveSeconds = 0.3f}));
    Frame();

    // Overlay B waits for A's leave animation; ViewShown(B) comes first.
    std::vector<std::string> order;
    // Added after S and A are up, so the list begins with B.
    viewManager.ViewShown.Add([&order](View* v) {
        auto* journalView = dynamic_cast<JournalView*>(v);
        order.push_back("ViewShown " + (journalView ? journalView->label : std::string("other")));
    });
    View* b = Show(RegisterView("B", {}));
    // Subscribing after Show works only because B is still waiting and its own Shown event is yet
    // to come. The handler looks at A at that very moment, which proves that A was already
    // inactive when B appeared, and not merely by the end of the step.
    b->Shown.Add(
        [&order, a](View*) { order.push_back(Active(a) ? "B shown, A still up" : "B shown after A"); });
    EXPECT_EQ(order, (std::vector<std::string>{"ViewShown B"}));
    EXPECT_TRUE(Active(a));
    EXPECT_FALSE(Active(b));
    // The first 0.2 s end inside A's 0.3 s leave, so both overlays must be unchanged; the next 0.2
    // s make 0.4 s and carry it past the end.
    Seconds(0.2);
    EXPECT_FALSE(Active(b)) << "A still leaving";
    Seconds(0.2);
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
    EXPECT_EQ(order, (std::vector<std::string>{"ViewShown B", "B shown after A"}));
    EXPECT_EQ(viewManager.currentOverlay(), b);

    // B's back button, tapped through the event system, brings A back.
    engine::Image* backImage = Target(b, "Back", {0, -200});
    auto* back = backImage->gameObject()->AddComponent<SingleTouchButton>();
    back->BindClick(static_cast<View*>(b), &View::Back);
    Frame();
    engine::Ref<View> refB = b;
    Tap(ScreenCentre(backImage));
    // The tap has already called Back; this further frame gives B's destruction time to finish
    // before the handle is read.
    Frame();
    EXPECT_FALSE(refB);
    EXPECT_TRUE(Active(a));
    EXPECT_EQ(viewManager.currentOverlay(), a);
    EXPECT_TRUE(Active(screen));

    // One message view for two messages; the callback runs once, when it goes.
    int firstDone = 0, secondDone = 0;
    messages->ShowMessage("MsgNoCoins", [&firstDone] { ++firstDone; });
    GenericMessageView* messageView = messages->activeView();
    ASSERT_NE(messageView, nullptr);
    // Half a second separates the two messages, so that a restarted animation can be told from one
    // that simply ran on.
    Seconds(0.5);
    messages->ShowMessage("MsgNoSpace", [&secondDone] { ++secondDone; });
    EXPECT_EQ(messages->activeView(), messageView) << "reused";
    EXPECT_EQ(messageView->label->text(), "No space left");
    const std::vector<View*> views = viewManager.allViews();
    EXPECT_EQ(std::count_if(views.begin(), views.end(),
                            [](View* v) { return dynamic_cast<GenericMessageView*>(v) != nullptr; }),
              1);
    // This point is 0.2 s before the end of the second message but 0.3 s after the first would
    // have ended (0.5 - 0.2), so a view still up proves the restart. The 0.4 s below then lead 0.2
    // s past the second message's end.
    Seconds(BuiltInViewTemplates::kMessageSeconds - 0.2);
    EXPECT_NE(messages->activeView(), nullptr) << "the second message restarted the animation";
    Seconds(0.4);
    EXPECT_EQ(messages->activeView(), nullptr);
    EXPECT_EQ(firstDone, 0) << "replaced by the second message's callback";
    EXPECT_EQ(secondDone, 1);
    Seconds(1);
    EXPECT_EQ(secondDone, 1);

    // A tooltip opens on a tap on its icon and closes at the next touch.
    engine::GameObject* tooltipObject =
        engine::PrefabRegistry::Instantiate(BuiltInViewTemplates::kItemTooltip, screen->gameObject());
    // The tooltip comes straight from the prefab registry and not through the view manager, so the
    // test hands it its services, as it does for the trigger below.
    locator.ProvideServices(*tooltipObject);
    auto* tooltip = tooltipObject->GetComponent<Tooltip>();
    engine::Image* icon = Target(screen, "Icon", {-200, 300});
    auto* trigger = icon->gameObject()->AddComponent<TooltipClickTrigger>();
    trigger->tooltip = tooltip;
    trigger->AssignServices(locator);
    a->ForceHide();  // the overlay would catch the taps meant for the screen
    Frame();
    ASSERT_FALSE(tooltipObject->activeSelf()) << "a tooltip starts hidden";
    Tap(ScreenCentre(icon));
    EXPECT_TRUE(tooltip->isShowing());
    EXPECT_EQ(tooltipManager->activeTooltip(), tooltip);
    engine::Input::TouchBegan(1, {10, 10});
    Frame();
    EXPECT_FALSE(tooltip->isShowing()) << "closed at the touch, before it ends";
    engine::Input::TouchEnded(1, {10, 10});
    Frame();
    EXPECT_EQ(tooltipManager->activeTooltip(), nullptr);

    // Two fingers tapping one button in the same frame press it once.
    engine::Image* buttonImage = Target(screen, "Button", {200, 300});
    int presses = 0;
    auto* button = buttonImage->gameObject()->AddComponent<SingleTouchButton>();
    button->onClick.Add([&presses] { ++presses; });
    Frame();
    const engine::Vector2 at = ScreenCentre(buttonImage);
    engine::Input::TouchBegan(1, at);
    // The second finger lands 4 units to the right, well inside the 200-unit-wide target, so both
    // touches hit the same button. They also end in one frame, so without the guard the count
    // would be 2.
    engine::Input::TouchBegan(2, at + engine::Vector2(4, 0));
    Frame();
    engine::Input::TouchEnded(1, at);
    engine::Input::TouchEnded(2, at + engine::Vector2(4, 0));
    Frame();
    EXPECT_EQ(presses, 1);
    // The same button pressed in later frames counts, so the guard does not outlast the shared
    // frame.
    Tap(at);
    EXPECT_EQ(presses, 2) << "a later tap counts again";
}

}  // namespace
