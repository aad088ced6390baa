// The dialogue service with the game's dialogue overlay in a scene on a manual clock: taps go
// through the real event system to the overlay's tap control.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/i18n/ui/LocalizeTextBase.h"
#include "shell/testing/FakeAssets.h"
#include "tutorial/dialogue/CharacterDialogueEntry.h"
#include "tutorial/dialogue/CharacterDialogueStepData.h"
#include "tutorial/dialogue/DialogueBubblePlacement.h"
#include "tutorial/dialogue/DialogueOverlayTemplate.h"
#include "tutorial/dialogue/DialogueSequence.h"
#include "tutorial/dialogue/DialogueService.h"
#include "tutorial/dialogue/MenuDialogueViewFactory.h"
#include "tutorial/dialogue/OstrelDialogueView.h"
#include "ui/overlays/OverlayRectTransform.h"
#include "ui/views/MenuFactory.h"
#include "ui/views/testing/FakeLocalization.h"
#include "ui/views/testing/ViewFixture.h"
#include "ui/widgets/PointerClickFrame.h"
#include "ui/widgets/RevealText.h"

namespace {

// A dialogue view of a sequence's own: it moves on at the first Next.
class PlainDialogueView : public DialogueView {
  public:
    // Plain stored state, so the test view needs no canvas group or reveal.
    bool taps = true;
    std::string shownText;
    bool interactable() const override { return taps; }
    void interactable(bool value) override { taps = value; }
    // Keeps the text exactly as it arrives. The tests expect the key "Dlg_A" here, which shows
    // that the lookup in the language tables is left to the view.
    void SetText(const std::string& text) override { shownText = text; }
};

// Serves both as the registered template's path and as the key of the view reference, without an
// entry in the bundle's catalogue.
constexpr const char* kPlainView = "Test/Dialogue/PlainView";

// A compact form of one dialogue step, which Sequence() turns into the real data classes.
struct Line {
    std::string text;
    // Speakers with their poses; the first is the one speaking unless `speaker` says otherwise.
    std::vector<std::pair<const DialogueCharacter*, std::string>> cast;
    // An index into `cast`; it becomes the step's `activeCharacterIndex`.
    int speaker = 0;
};

// Runs a real service and view factory against templates registered for the test. Characters and
// sequences are built in code, the poses go through a temporary content bundle, and the service's
// three events are written to `journal` as text, so a test can compare a whole run, order
// included, with one list.
class DialogueTest : public ui_testing::ViewFixture {
  protected:
    DialogueTest() {
        // Tap() touches (360, 640), the middle of this size; a change here has to be made there
        // too.
        engine::Screen::SetSize(720, 1280);
        engine::Input::SetTouchSupported(true);
        PointerClickFrame::Reset();
        MakeEventSystem();
        DialogueOverlayTemplate::Register();
        locator.Register(&localization);
        localization.texts = {
            {"Dlg_A", "Ah, you made it!"}, {"Dlg_B", "Let's start small."}, {"Dlg_C", "Open the task list."}};
        // The two ids have to differ: a character place decides by id whether to empty itself for
        // a new speaker.
        odile = Character(71001, "Odile", {"happy", "pointing"});
        pim = Character(71002, "Pim", {"happy"});
        engine::PrefabRegistry::Register(kPlainView, [] {
            auto root = engine::GameObject::CreateDetached<engine::RectTransform>("PlainView");
            root->AddComponent<PlainDialogueView>();
            return root;
        });
        // Written only after both characters have added their pose templates to the bundle; a pose
        // added later would not be in the catalogue that is loaded next.
        bundle.WriteCatalog();
        EXPECT_TRUE(Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(bundle.root()));

        // The listeners go in before a test starts anything, so the first step's start is recorded
        // as well.
        service.StepStarted.Add(
            [this](const DialogueStep& step) { journal.push_back("start " + step.text); });
        service.StepFinished.Add(
            [this](const DialogueStep& step) { journal.push_back("finish " + step.text); });
        service.SequenceFinished.Add([this] {
            journal.push_back("sequence finished");
            // Adds a line that no test expects, so a sequence that finishes before its overlay
            // starts to close fails the comparison of the journal.
            if (!Overlays().empty())
                journal.push_back("an overlay was still open");
        });
    }
    ~DialogueTest() override {
        // The registry is reached through static calls and outlives the fixture, so each template
        // registered for a test is taken out again, except the overlay's own, which Register()
        // simply replaces.
        engine::PrefabRegistry::Unregister(kPlainView);
        for (const std::string& pose : poses_) engine::PrefabRegistry::Unregister(pose);
    }

    // A speaker whose poses are test templates: each builds an object named "<name>-<pose>".
    std::shared_ptr<DialogueCharacter> Character(int id, const std::string& name,
                                                 const std::vector<std::string>& states) {
        auto character = std::make_shared<DialogueCharacter>();
        character->id = id;
        character->npcName = name;
        for (const std::string& state : states) {
            // One pose has three names: the address its reference uses, the template path the
            // bundle maps that address to, and the object name the tests look for. For Odile's
            // "happy" these are "Characters/Odile/happy", "Test/Dialogue/Characters/Odile/happy"
            // and "Odile-happy".
            const std::string address = "Characters/" + name + "/" + state;
            const std::string prefab = "Test/Dialogue/" + address;
            const std::string shown = name + "-" + state;
            engine::PrefabRegistry::Register(
                prefab, [shown] { return engine::GameObject::CreateDetached<engine::RectTransform>(shown); });
            poses_.push_back(prefab);
            bundle.AddTemplate(address, prefab);
            CharacterState pose;
            pose.id = state;
            pose.poseReference = Halvorn::AssetManagement::AssetReference(address);
            character->states.push_back(pose);
        }
        return character;
    }

    std::unique_ptr<DialogueSequence> Sequence(const std::vector<Line>& lines) {
        // The service keeps only a raw pointer to a sequence, so a test has to hold the result for
        // as long as it is showing.
        auto sequence = std::make_unique<DialogueSequence>();
        sequence->name = "Dlg_Test";
        for (const Line& line : lines) {
            DialogueStep step;
            step.text = line.text;
            // An empty cast leaves the step without any step data, which is a different case from
            // data that lists no characters.
            if (!line.cast.empty()) {
                auto cast = std::make_shared<CharacterDialogueStepData>();
                cast->name = "cast";
                cast->activeCharacterIndex = line.speaker;
                for (const auto& [character, pose] : line.cast) {
                    CharacterDialogueStepData::Entry entry;
                    entry.character = DescriptionRef<DialogueCharacter>(character);
                    entry.stateId = pose;
                    cast->characters.push_back(entry);
                }
                step.stepData.push_back(cast);
            }
            sequence->dialogueSteps.push_back(std::move(step));
        }
        return sequence;
    }

    // Three lines of Odile, happy, pointing and happy again.
    std::unique_ptr<DialogueSequence> ThreeLines() {
        return Sequence({{"Dlg_A", {{odile.get(), "happy"}}},
                         {"Dlg_B", {{odile.get(), "pointing"}}},
                         {"Dlg_C", {{odile.get(), "happy"}}}});
    }

    // The overlays in the scene that are not closing.
    static std::vector<OstrelDialogueView*> Overlays() {
        // Inactive views are searched too, so a hidden overlay that was never closed is still
        // counted. Closing ones are left out because they can stay in the scene for a while after
        // the service has let go of them.
        std::vector<OstrelDialogueView*> open;
        for (OstrelDialogueView* view : engine::FindObjectsOfType<OstrelDialogueView>(true))
            if (!view->IsClosing())
                open.push_back(view);
        return open;
    }
    // Null when the service is at rest and also when a sequence plays in a view of another type,
    // so the helpers below that test it answer false in both cases.
    OstrelDialogueView* Overlay() const { return dynamic_cast<OstrelDialogueView*>(service.dialogueView()); }
    bool Revealing() const { return Overlay() && Overlay()->revealText->isRevealing(); }
    bool ArrowShown() const { return Overlay() && Overlay()->arrow->activeSelf(); }
    std::string ShownText() const { return Overlay()->revealText->textComponent()->text(); }

    // A finger on the middle of the screen, through the event system.
    void Tap() {
        // Press and release fall into separate frames, so the event system sees both. A tap
        // therefore takes two frames, during which a running reveal goes on.
        const engine::Vector2 middle(360, 640);
        engine::Input::TouchBegan(1, middle);
        Frame();
        engine::Input::TouchEnded(1, middle);
        Frame();
    }
    // Frames until the running reveal is over and has said so (one frame after the last letter).
    void RevealAll() {
        // The limit ends the loop if a reveal never finishes, so the test fails at its next check
        // instead of hanging.
        for (int i = 0; i < 600 && Revealing(); ++i) Frame();
        Frame();
    }

    // The names of the poses under a character place.
    static std::vector<std::string> Poses(CharacterDialogueEntry* entry) {
        // Children come back in container order, first built first, so the lists compared in the
        // tests also check which pose was added over which.
        std::vector<std::string> names;
        engine::Transform* container = entry->characterContainer.Get();
        for (int i = 0; i < container->childCount(); ++i)
            names.push_back(container->GetChild(i)->gameObject()->name());
        // Copies of the pose templates carry the engine's "(Clone)".
        for (std::string& name : names)
            if (const auto at = name.find("(Clone)"); at != std::string::npos)
                name.erase(at);
        return names;
    }
    static std::string Name(CharacterDialogueEntry* entry) { return entry->characterNameLabel->value(); }
    static bool PlateShown(CharacterDialogueEntry* entry) {
        // Reads the plate's own switch and not whether it can be seen: a plate may be on inside a
        // place that is off.
        return entry->characterNameContainer->activeSelf();
    }

    // Members are built in this order and destroyed in reverse: the menu factory takes `assets`,
    // and the service's view factory takes the menu factory, so neither can move above what it
    // uses.
    Halvorn::AssetManagement::testing::TempBundle bundle;
    ui_testing::FakeLocalization localization;
    ShellTesting::FakeAssetManager assets;
    MenuFactory menuFactory{locator, assets};
    DialogueService service{std::make_shared<MenuDialogueViewFactory>(menuFactory)};
    std::shared_ptr<DialogueCharacter> odile;
    std::shared_ptr<DialogueCharacter> pim;
    std::vector<std::string> journal;

  private:
    std::vector<std::string> poses_;
};

// Plays the whole dialogue by touch. Each line needs two taps, one to complete the text and one to
// move on, and the journal at the end has to hold each start and finish in turn, with the
// sequence's own finish last.
TEST_F(DialogueTest, ThreeStepsTappedThroughRaiseTheirEventsInOrderAndCloseTheOverlayFirst) {
    const auto sequence = ThreeLines();
    service.StartSequence(sequence.get());
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(service.isDisplayingDialogue());
    EXPECT_EQ(journal, std::vector<std::string>{"start Dlg_A"});

    for (const char* text : {"Ah, you made it!", "Let's start small.", "Open the task list."}) {
        SCOPED_TRACE(text);
        // Lets the reveal begin. The shortest text has 16 characters and the overlay adds one per
        // frame, so it is still appearing when the tap arrives.
        Frame();
        ASSERT_TRUE(Revealing()) << "the text appears letter by letter";
        EXPECT_FALSE(ArrowShown());
        // Measured before the tap, so the check holds in each round although the journal grows by
        // two entries per line.
        const std::size_t before = journal.size();
        Tap();
        EXPECT_FALSE(Revealing()) << "the first tap shows the whole text";
        EXPECT_EQ(ShownText(), text);
        EXPECT_TRUE(ArrowShown());
        EXPECT_EQ(journal.size(), before) << "and does not move on";
        Tap();
    }
    // The exact comparison also proves that no overlay was still open when the sequence finished,
    // since that would have added another entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"start Dlg_A", "finish Dlg_A", "start Dlg_B", "finish Dlg_B",
                                                 "start Dlg_C", "finish Dlg_C", "sequence finished"}));
    EXPECT_FALSE(service.isDisplayingDialogue());
    EXPECT_EQ(service.dialogueView(), nullptr);
    EXPECT_EQ(service.currentStepIndex(), 0);
    Frame();
    EXPECT_TRUE(Overlays().empty());
}

// Covers the other way to a whole text: the reveal runs out by itself, after which one tap is
// enough instead of two.
TEST_F(DialogueTest, AStepWaitsForItsRevealAndItsTapBeforeMovingOn) {
    const auto sequence = ThreeLines();
    service.StartSequence(sequence.get());
    RevealAll();
    EXPECT_TRUE(ArrowShown()) << "a reveal that ends by itself shows the arrow";
    // Far longer than any of the three texts takes to appear, so a step that moved on after a
    // delay of up to 120 frames would show in the journal.
    Frame(120);
    EXPECT_EQ(journal, std::vector<std::string>{"start Dlg_A"}) << "the dialogue never moves on by itself";
    Tap();
    EXPECT_EQ(journal.back(), "start Dlg_B") << "once the text is whole one tap moves on";
    EXPECT_FALSE(ArrowShown()) << "the next line hides the arrow while it appears";
}

// ForceNext is called on the view and not through a tap, so it skips the stage in which the first
// tap only completes the text.
TEST_F(DialogueTest, ForceNextMovesOnAtOnceEvenWhileTheTextAppears) {
    const auto sequence = ThreeLines();
    service.StartSequence(sequence.get());
    Frame();
    ASSERT_TRUE(Revealing());
    service.dialogueView()->ForceNext();
    EXPECT_EQ(journal, (std::vector<std::string>{"start Dlg_A", "finish Dlg_A", "start Dlg_B"}));
    // From the second line to the third, and from the third to the end.
    service.dialogueView()->ForceNext();
    service.dialogueView()->ForceNext();
    EXPECT_EQ(journal.back(), "sequence finished");
}

// The second sequence starts while the first is on its second line. That line has to get its
// finish, the first sequence must not report one, and the new sequence must begin at step 0 in
// another view.
TEST_F(DialogueTest, StartingASequenceOverAnotherEndsItsStepWithoutFinishingIt) {
    const auto first = ThreeLines();
    const auto second = Sequence({{"Dlg_C", {{pim.get(), "happy"}}}});
    service.StartSequence(first.get());
    Tap();
    Tap();
    // Kept to compare with the new view; no frame runs between the start of the second sequence
    // and the checks on this pointer.
    OstrelDialogueView* firstView = Overlay();
    service.StartSequence(second.get());
    EXPECT_EQ(journal, (std::vector<std::string>{"start Dlg_A", "finish Dlg_A", "start Dlg_B", "finish Dlg_B",
                                                 "start Dlg_C"}));
    EXPECT_TRUE(firstView->IsClosing());
    EXPECT_NE(Overlay(), firstView) << "every sequence has a view of its own";
    EXPECT_EQ(service.sequence(), second.get());
    EXPECT_EQ(service.currentStepIndex(), 0);

    // The second sequence has a single line: one tap completes its text and the next one finishes
    // it.
    Tap();
    Tap();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sequence finished"), 1)
        << "only the second one finished";
}

// After a stop the journal ends with the step's finish and has no "sequence finished", which is
// how listeners can tell a stop from a dialogue played to its end.
TEST_F(DialogueTest, StoppingASequenceEndsItsStepWithoutFinishingIt) {
    const auto sequence = ThreeLines();
    service.StartSequence(sequence.get());
    OstrelDialogueView* view = Overlay();
    service.StopSequence();
    EXPECT_EQ(journal, (std::vector<std::string>{"start Dlg_A", "finish Dlg_A"}));
    EXPECT_TRUE(view->IsClosing());
    EXPECT_FALSE(service.isDisplayingDialogue());
    // Without a sequence the service returns before touching a step, so the journal keeps its two
    // entries.
    service.StopSequence();
    EXPECT_EQ(journal.size(), 2u) << "stopping at rest does nothing";
}

// Runs the same reveal and tap twice, with the overlay taking taps and without. The arrow and the
// step index have to agree: an arrow that shows goes with a tap that works.
TEST_F(DialogueTest, TheArrowShowsAtTheEndOfARevealOnlyWhileTheOverlayTakesTaps) {
    const struct {
        bool interactable;
        bool arrow;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interactable);
        const auto sequence = ThreeLines();
        service.StartSequence(sequence.get());
        // Can only be set after the start, because the view is made for the sequence.
        service.dialogueView()->interactable(c.interactable);
        EXPECT_EQ(service.dialogueView()->interactable(), c.interactable);
        EXPECT_EQ(Overlay()->canvasGroup->blocksRaycasts, c.interactable)
            << "taps go through when it takes none";
        // The text has to be whole before the tap, so that one tap is enough to reach step 1 in
        // the first case; in the second the index stays at 0.
        RevealAll();
        EXPECT_EQ(ArrowShown(), c.arrow);
        Tap();
        EXPECT_EQ(service.currentStepIndex(), c.interactable ? 1 : 0);
        // Each round gets a new sequence and overlay, so the setting of one case does not carry
        // over to the next.
        service.StopSequence();
        Frame();
    }
}

// Walks one place through the cases of a pose change. Line by line: a first pose, a second one of
// the same speaker, an empty pose id, an id the speaker does not have, and a different speaker.
TEST_F(DialogueTest, PosesOfOneSpeakerStackAndAnotherSpeakerEmptiesThePlace) {
    const auto sequence = Sequence({{"Dlg_A", {{odile.get(), "happy"}}},
                                    {"Dlg_B", {{odile.get(), "pointing"}}},
                                    {"Dlg_C", {{odile.get(), ""}}},
                                    {"Dlg_A", {{odile.get(), "sleepy"}}},
                                    {"Dlg_B", {{pim.get(), "happy"}}}});
    service.StartSequence(sequence.get());
    // The view lasts for the whole sequence, so this pointer stays good for all five steps.
    CharacterDialogueEntry* place = Overlay()->characterEntries[0].Get();
    const struct {
        std::vector<std::string> poses;
        std::string name;
    } steps[] = {
        {{"Odile-happy"}, "Odile"},
        {{"Odile-happy", "Odile-pointing"}, "Odile"},  // the new pose over the first
        {{"Odile-happy", "Odile-pointing"}, "Odile"},  // no pose: the place keeps its poses
        {{"Odile-happy", "Odile-pointing"}, "Odile"},  // a pose she does not have: nothing new
        {{"Pim-happy"}, "Pim"},                        // another speaker starts afresh
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.poses.back());
        Frame();
        EXPECT_EQ(Poses(place), step.poses);
        EXPECT_EQ(Name(place), step.name) << "the name as it stands, not looked up";
        EXPECT_TRUE(PlateShown(place));
        EXPECT_FALSE(Overlay()->characterEntries[1]->gameObject()->activeSelf()) << "one speaker, one place";
        // Moves to the next row's step; after the last row it finishes the sequence, and `place`
        // is not read again.
        service.dialogueView()->ForceNext();
    }
}

// Three steps change the cast between them: two characters with the second one speaking, three
// with the first one speaking, and none at all.
TEST_F(DialogueTest, TheCastFillsThePlacesInOrderAndOnlyTheSpeakerShowsANamePlate) {
    const auto sequence =
        Sequence({{"Dlg_A", {{odile.get(), "happy"}, {pim.get(), "happy"}}, 1},
                  {"Dlg_B", {{odile.get(), "happy"}, {pim.get(), "happy"}, {odile.get(), "happy"}}},
                  {"Dlg_C", {}}});
    service.StartSequence(sequence.get());
    // The template adds the left place before the right one, so index 0 is the left.
    CharacterDialogueEntry* left = Overlay()->characterEntries[0].Get();
    CharacterDialogueEntry* right = Overlay()->characterEntries[1].Get();
    EXPECT_TRUE(left->gameObject()->activeSelf());
    EXPECT_TRUE(right->gameObject()->activeSelf());
    EXPECT_FALSE(PlateShown(left));
    EXPECT_TRUE(PlateShown(right)) << "Pim speaks";
    EXPECT_EQ(Name(right), "Pim");

    service.dialogueView()->ForceNext();
    EXPECT_TRUE(PlateShown(left));
    EXPECT_FALSE(PlateShown(right));
    // The third entry is cut off by the number of places in the view, and the first two are shown
    // as usual.
    EXPECT_EQ(Overlay()->characterEntries.size(), 2u) << "a third character finds no place and is left out";

    service.dialogueView()->ForceNext();
    // The empty step has to hide the places and clear them as well, so that a later speaker does
    // not appear beside old poses.
    Frame();
    for (CharacterDialogueEntry* place : {left, right}) {
        EXPECT_FALSE(place->gameObject()->activeSelf()) << "a step without a cast shows nobody";
        EXPECT_TRUE(Poses(place).empty());
        EXPECT_EQ(Name(place), "");
    }
    EXPECT_EQ(ShownText(), "Open the task list.");
}

// Checks both outcomes of a sequence that names its own view: the view is found and used, or it
// cannot be found and the ordinary overlay steps in.
TEST_F(DialogueTest, ASequenceWithAViewOfItsOwnIsShownThereAndNotInTheOverlay) {
    auto sequence = ThreeLines();
    sequence->overrideViewReference = Halvorn::AssetManagement::AssetReference(kPlainView);
    service.StartSequence(sequence.get());
    auto* view = dynamic_cast<PlainDialogueView*>(service.dialogueView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shownText, "Dlg_A");
    EXPECT_TRUE(Overlays().empty());
    // One call is enough here, while the overlay would use the first one to complete its text.
    view->Next();
    EXPECT_EQ(view->shownText, "Dlg_B") << "its Next moves on at once";

    // A view the content does not have: the overlay shows the sequence instead.
    auto missing = ThreeLines();
    missing->overrideViewReference = Halvorn::AssetManagement::AssetReference("Test/Dialogue/NoSuchView");
    // Started over the first sequence, which is still showing, so the service also has to drop a
    // view that is not an overlay.
    service.StartSequence(missing.get());
    EXPECT_NE(Overlay(), nullptr);
}

// An empty sequence and a null one have to behave alike: listeners hear the finish, so whoever
// waits for the dialogue is not left waiting, and no step event is raised.
TEST_F(DialogueTest, ASequenceWithoutStepsFinishesAtOnceWithoutAView) {
    const auto empty = Sequence({});
    // The casts give both list elements one type; a bare nullptr beside a pointer would stop the
    // compiler from deducing the list's type.
    for (const DialogueSequence* sequence :
         {static_cast<const DialogueSequence*>(empty.get()), static_cast<const DialogueSequence*>(nullptr)}) {
        journal.clear();
        service.StartSequence(sequence);
        EXPECT_EQ(journal, std::vector<std::string>{"sequence finished"});
        EXPECT_FALSE(service.isDisplayingDialogue());
        EXPECT_TRUE(Overlays().empty()) << "no view is made";
    }
}

// Counts the hooks of each showing of its step.
class CountingBehaviour : public DialogueBehaviour {
  public:
    // Has to be set before the sequence starts, as both hooks write through it unchecked.
    std::vector<std::string>* journal = nullptr;
    void OnDialogueStart() override { journal->push_back("behaviour start"); }
    void OnDialogueEnd() override { journal->push_back("behaviour end"); }
};

// Fixes the order around a step: the behaviour's start comes before the service's start event, and
// its end before the finish event.
TEST_F(DialogueTest, AStepsBehavioursHearItStartAndEndAroundItsEvents) {
    auto sequence = Sequence({{"Dlg_A", {}}});
    // An empty entry placed first, so the service has to step over it to reach the real behaviour.
    sequence->dialogueSteps[0].behaviours.push_back(nullptr);
    sequence->dialogueSteps[0].AddBehaviour<CountingBehaviour>()->journal = &journal;
    EXPECT_EQ(sequence->dialogueSteps[0].GetBehaviours<DialogueBehaviour>().size(), 1u)
        << "empty entries skipped";
    EXPECT_NE(sequence->dialogueSteps[0].GetBehaviour<CountingBehaviour>(), nullptr);
    service.StartSequence(sequence.get());
    service.dialogueView()->ForceNext();
    EXPECT_EQ(journal, (std::vector<std::string>{"behaviour start", "start Dlg_A", "behaviour end",
                                                 "finish Dlg_A", "sequence finished"}));
}

// An overlay over a rectangle of its own, as a tutorial prompt over a tagged button.
class FixedTargetOverlay : public engine::Cloneable<FixedTargetOverlay, OverlayRectTransform> {
  public:
    // The rectangle reported as the overlay's target; while unset, FindTarget gives null.
    engine::Ref<engine::RectTransform> target;

  protected:
    // The one part replaced; the search by base type in the bubble's placement finds this overlay
    // like any other.
    engine::RectTransform* FindTarget() override { return target.Get(); }
};

// Follows the bubble through a prompt's life in a real scene: at its usual place, raised while the
// prompt points at a button, and back down after the prompt is destroyed.
TEST_F(DialogueTest, TheBubbleRisesOffWhatAPromptOfTheSameMomentPointsAt) {
    const auto sequence = ThreeLines();
    service.StartSequence(sequence.get());
    Frame();
    auto* placement = Overlay()->gameObject()->GetComponent<DialogueBubblePlacement>();
    ASSERT_NE(placement, nullptr);
    engine::RectTransform* bubble = placement->bubble.Get();
    ASSERT_NE(bubble, nullptr);
    // The starting point matters, as the last check compares with the same value after the prompt
    // has gone.
    EXPECT_EQ(bubble->anchoredPosition().y, placement->bottom) << "along the bottom with nothing to avoid";

    // A button of the bottom bar, under the bubble, and a prompt over it.
    engine::Canvas* screen = MakeCanvas("Home", 0);
    engine::RectTransform* button = MakeRect("TasksButton", screen->gameObject(), {90, 120}, {160, 150});
    engine::Canvas* script = MakeCanvas("Script", 10);
    auto* prompt = MakeRect("Prompt", script->gameObject(), {360, 640}, {40, 40})
                       ->gameObject()
                       ->AddComponent<FixedTargetOverlay>();
    prompt->target = button;
    Frame();
    const engine::Rect drawn = engine::RectTransformUtility::ScreenRect(*bubble, nullptr);
    // Derived as the placement does it: pixels drawn per canvas unit of the bubble's own height.
    const float scale = drawn.height / bubble->rect().height;
    // Measured where the bubble is now, with the characters' height added on top, so the overlap
    // check covers the figures as well as the bubble.
    const engine::Rect covered(drawn.x, drawn.y, drawn.width, drawn.height + placement->standing * scale);
    EXPECT_FALSE(covered.Overlaps(engine::RectTransformUtility::ScreenRect(*button, nullptr)))
        << "the bubble and its characters leave the button in sight";
    EXPECT_LE(covered.yMax(), 1280.0f) << "and stay on the screen";

    engine::Destroy(prompt->gameObject());
    // Gives the destroyed prompt time to leave the scene and the placement a further update
    // without it.
    Frame(2);
    EXPECT_EQ(bubble->anchoredPosition().y, placement->bottom) << "back down once the prompt is gone";
}

// Tests the calculation alone, without a scene, so each expected value can be worked out by hand.
TEST(DialogueBubblePlacementTest, LiftsTheBubbleJustAboveTargetsItCoversOrToTheTop) {
    // The bubble with its characters covers 20..680 across and 40..600 up on a 720 x 1280
    // screen drawn at one pixel per canvas unit, with 10 units kept around a target.
    const engine::Rect covered(20, 40, 660, 560);
    // The target beside the area starts at x 690 and, grown by 10, only touches the right edge at
    // 680, which is no overlap. The button ends at 170, so the area moves from 40 to 180, a rise
    // of 140.
    struct Case {
        const char* what;
        std::vector<engine::Rect> targets;
        float want;
    } cases[] = {
        {"nothing to avoid", {}, 0},
        {"a target beside it", {engine::Rect(690, 100, 30, 30)}, 0},
        {"a target high above it", {engine::Rect(100, 900, 100, 100)}, 0},
        {"a button of the bottom bar", {engine::Rect(10, 20, 160, 150)}, 140},
        {"a second target just above the first",
         {engine::Rect(10, 20, 160, 150), engine::Rect(300, 600, 80, 80)},
         650},
        {"no room above: the top of the screen", {engine::Rect(10, 20, 160, 700)}, 670},
    };
    // With two targets the second, grown to 590..690, already meets the area's top at 600, so the
    // rise is 690 - 40 = 650. The tall one ends at 720 and would put the top at 730 + 560 = 1290,
    // above the limit of 1270; the area then starts at 1270 - 560 = 710, a rise of 670.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(DialogueBubblePlacement::Lift(covered, c.targets, 1, 1280, 10), c.want);
    }
}

}  // namespace
