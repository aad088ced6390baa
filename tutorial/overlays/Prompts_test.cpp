// The prompts of a running script step over a board screen: what a tap on them reaches and
// whether it finishes the step, driven by pointer input through the event system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/gestures/SelectableSlotBehaviour.h"
#include "board/testing/BoardScreenFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "tutorial/overlays/BoardCellOverlayRectTransform.h"
#include "tutorial/overlays/HighlightAreaPointerHandler.h"
#include "tutorial/overlays/TutorialButtonPrompt.h"
#include "tutorial/script/ScriptStep.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

namespace {

using Halvorn::UI::UITag;

// The cast's result is used unchecked, so the transform passed in must be a RectTransform.
engine::Vector2 ScreenCentre(const engine::Transform* transform) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform);
    return engine::RectTransformUtility::ScreenRect(*rect, nullptr).center();
}

// (0,0) A1  (1,0) A1  (2,0) B1  (3,0) .
// (0,1) B2  (1,1) A2  (2,1) .   (3,1) A1
class PromptTest : public BoardScreenFixture {
  protected:
    void SetUp() override {
        // The tag manager goes into the locator before anything is built, because prompts and
        // tagged buttons fetch it from there when they are given their services.
        world.locator.Register(&tags);
        content.AddBoard({"A1 A1 B1 .", "B2 A2 . A1"});
        Open();
        // A running step on the script's own canvas, over the board.
        engine::Canvas* script = MakeCanvas("Script", 10);
        step = MakeRect("Step", script->gameObject(), {0, 0}, {800, 600})
                   ->gameObject()
                   ->AddComponent<ScriptStep>();
        step->Finished.Add([this](bool) { ++finished; });
        // The counter is attached before the start, so even a finish raised during the start would
        // be counted.
        step->StartScriptStep();
    }
    void TearDown() override {
        // The tag manager is a member of the fixture and outlives this call, so it stays
        // registered while the base takes the screen down and leaves the locator only afterwards.
        BoardScreenFixture::TearDown();
        world.locator.Unregister(&tags);
    }

    template <class T>
    T* Overlay(const std::string& name, engine::Vector2 at = {0, 0}) {
        // The overlay is a child of the step, which is how a prompt's Awake finds the step it has
        // to finish. Services come last, once the component that asks for them is on the object.
        engine::Image* image = MakeGraphic(name, step->gameObject(), at, {40, 40});
        T* overlay = image->gameObject()->AddComponent<T>();
        world.locator.ProvideServices(*image->gameObject());
        return overlay;
    }
    UITag* TaggedButton(const std::string& tag, engine::Vector2 centre) {
        // The button hangs on the board screen rather than under the step, so a tap has to get
        // past the script's overlay to count in pressed.
        engine::Image* image = MakeGraphic(tag, screen, centre, {80, 40});
        auto* button = image->gameObject()->AddComponent<engine::Button>();
        button->onClick.Add([this] { ++pressed; });
        UITag* tagged = image->gameObject()->AddComponent<UITag>(std::vector<std::string>{tag});
        world.locator.ProvideServices(*image->gameObject());
        return tagged;
    }
    void TapAt(engine::Vector2 at) {
        MouseDown(at);
        MouseUp(at);
    }
    // Selection is read through the locator, so null means that no slot behaviour is registered as
    // the selected one.
    SelectableSlotBehaviour* Selected() const {
        return world.locator.GetServiceOrDefault<SelectableSlotBehaviour>();
    }

    Halvorn::UI::UITagManager tags;
    ScriptStep* step = nullptr;
    int finished = 0;
    int pressed = 0;
};

TEST_F(PromptTest, APromptSnapsOntoALateTagAndItsTapPressesTheButtonFinishingTheStepWhenAsked) {
    struct Case {
        bool finishStep;
        int wantFinished;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finishStep);
        finished = pressed = 0;
        // Restarts the step only after a case that finished it. In the present order that does not
        // happen: the first case uses the run begun in SetUp and, with finishStep false, leaves it
        // running for the second.
        if (!step->isRunning())
            step->StartScriptStep();
        UITag* tag = TaggedButton("Order.CompleteButton", {250, 200});
        // The tag exists but is inactive, and the prompt's lookup asks for active tags only, so
        // its target stays null through the two frames below.
        tag->gameObject()->SetActive(false);
        auto* prompt = Overlay<TutorialButtonPrompt>("Prompt");
        prompt->targetUITag = "Order.CompleteButton";
        prompt->finishStep = c.finishStep;
        Frame(2);
        EXPECT_EQ(prompt->targetTransform(), nullptr);
        tag->gameObject()->SetActive(true);
        Frame();
        // The prompt was made at {0, 0} and the button at {250, 200}, so matching centres prove
        // that the prompt moved.
        const engine::Vector2 centre = ScreenCentre(prompt->transform());
        EXPECT_NEAR(centre.x, ScreenCentre(tag->transform()).x, 0.5f)
            << "on the tag in its first active frame";
        EXPECT_NEAR(centre.y, ScreenCentre(tag->transform()).y, 0.5f);

        // The tap lands on the prompt, whose handler submits to the button. A count of exactly 1
        // also shows that the button is not pressed a second time by the pointer itself.
        TapAt(centre);
        EXPECT_EQ(pressed, 1) << "the button below acts as if it were tapped";
        EXPECT_EQ(finished, c.wantFinished);
        EXPECT_EQ(step->isRunning(), !c.finishStep);
        // Both cases use the same tag name, so the old tag and prompt are destroyed and a frame is
        // run before the next case looks the name up.
        engine::Destroy(prompt->gameObject());
        engine::Destroy(tag->gameObject());
        Frame();
    }
}

TEST_F(PromptTest, APromptWithoutItsTagYetIsNotDrawnAndTakesNoTap) {
    auto* prompt = Overlay<TutorialButtonPrompt>("Prompt", {400, 300});
    prompt->targetUITag = "Order.CompleteButton";
    Frame(2);
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(prompt->gameObject()), 0.0f) << "no ring over nothing";
    EXPECT_FALSE(engine::CanvasGroup::AllowsRaycasts(prompt->gameObject()));
    // finishStep keeps its default of true here, so a tap that reached the prompt would raise
    // finished to 1.
    TapAt({400, 300});
    EXPECT_EQ(finished, 0) << "a tap where the prompt waits finishes nothing";

    // The button stands away from the prompt's waiting place at {400, 300}, so the second tap is
    // aimed at wherever the prompt has moved to.
    TaggedButton("Order.CompleteButton", {250, 200});
    Frame();
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(prompt->gameObject()), 1.0f)
        << "shown once its tag is there";
    TapAt(ScreenCentre(prompt->transform()));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(PromptTest, AHighlightAreaPassesItsTapToTheCellBelowAndFinishesTheStep) {
    auto* area = Overlay<BoardCellOverlayRectTransform>("Highlight");
    // B1 lies only on (2,0) in this board, so there is a single cell the overlay can settle on.
    area->mergeableItemDescription = &content.Item(TestBoardContent::B(1));
    area->gameObject()->AddComponent<HighlightAreaPointerHandler>();
    Frame(2);
    ASSERT_EQ(area->targetTransform(), view(2, 0)->transform());
    TapAt(ScreenCentre(area->transform()));
    ASSERT_NE(Selected(), nullptr) << "the tap reached the cell";
    // Comparing slot addresses shows that the very cell under the area was selected, not merely
    // some cell.
    EXPECT_EQ(Selected()->slot(), &slot(2, 0));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(area->GetComponent<engine::Image>()->raycastTarget) << "the area takes taps again";
}

TEST_F(PromptTest, AHighlightAreaOverNothingClickableFinishesNothing) {
    // Off the board, in an empty corner of the screen, over the area's own backdrop (which would
    // take the tap if the area let it).
    engine::Image* backdrop = MakeGraphic("Backdrop", step->gameObject(), {300, 250}, {120, 80});
    // The backdrop shares the area's centre and counts presses, so a tap handed down to it would
    // show up in pressed.
    backdrop->gameObject()->AddComponent<engine::Button>()->onClick.Add([this] { ++pressed; });
    auto* area = Overlay<HighlightAreaPointerHandler>("Highlight", {300, 250});
    // The handler is told which graphic is its own backdrop, so that one does not count as
    // something clickable below.
    area->background = backdrop;
    Frame();
    TapAt(ScreenCentre(area->transform()));
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(step->isRunning());
    EXPECT_TRUE(backdrop->raycastTarget) << "the backdrop takes taps again";
}

}  // namespace
