// Dialogue in a script: a dialogue step starts the sequence and the wait after it finishes on
// the dialogue step that advances the script or at the end of the sequence, sending the step
// analytics the dialogue carries; a skip stops the dialogue; a narrative tutorial hands its
// sequence to the script's first dialogue step.
#include "tutorial/script/DialogueScriptSteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/locator/ServiceLocator.h"
#include "state/analytics/AnalyticsSuite.h"
#include "tutorial/dialogue/DialogueService.h"
#include "tutorial/dialogue/DialogueStep.h"
#include "tutorial/dialogue/IDialogueView.h"
#include "tutorial/dialogue/IDialogueViewFactory.h"
#include "tutorial/manager/NarrativeTutorialDescription.h"
#include "tutorial/manager/TutorialRegistration.h"
#include "tutorial/manager/testing/TutorialWorld.h"
#include "tutorial/script/GroupScriptStep.h"
#include "tutorial/script/TutorialScriptManager.h"

namespace {

using Trace = std::vector<std::string>;

// A dialogue view the test moves on by hand.
class TappedView : public IDialogueView {
  public:
    engine::Event<>& NextEvent() override { return next; }
    bool interactable() const override { return true; }
    void interactable(bool) override {}
    void SetDialogueStep(const DialogueStep& step) override { shown = step.text; }
    // A tap is no more than this event. The dialogue reacts within the call, so a test can check
    // the next line or the end of the sequence right after it.
    void Next() override { next.Invoke(); }
    void ForceNext() override { next.Invoke(); }
    void CleanUp() override { closed = true; }

    engine::Event<> next;
    std::string shown;
    bool closed = false;
};

// Keeps each view it creates, so a test can still read shown and closed after the dialogue has
// ended. The pointers handed out stay valid as the vector grows, because the views live behind
// unique_ptr.
class TappedViews : public IDialogueViewFactory {
  public:
    IDialogueView* Create(const DialogueSequence&) override {
        views.push_back(std::make_unique<TappedView>());
        return views.back().get();
    }
    // Needs at least one created view, so call it only after a sequence has started.
    TappedView& latest() { return *views.back(); }
    std::vector<std::unique_ptr<TappedView>> views;
};

// Line 1 starts core_03, line 2 advances the script and ends core_04_001, line 3 closes.
constexpr const char* kSequence = R"({"_t": "DialogueSequence", "dialogueSteps": [
  {"text": "Line1", "stepData": [{"_t": "TutorialAnalyticsStepData", "name": "a", "analyticsStartEventName": "core_03"}]},
  {"text": "Line2", "advanceScriptStep": true,
   "stepData": [{"_t": "TutorialAnalyticsStepData", "name": "b", "analyticsEndEventName": "core_04_001"}]},
  {"text": "Line3"}]})";
// A single line without advanceScriptStep: the wait can end here only through the end of the
// sequence or a skip, and one tap is enough to reach the end.
constexpr const char* kPlainSequence = R"({"_t": "DialogueSequence", "dialogueSteps": [{"text": "Only"}]})";

class DialogueScriptStepsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTutorialTypes();
        bundle.AddAsset("BalanceData/Dialogue/Dlg_Test", kSequence);
        bundle.AddAsset("BalanceData/Dialogue/Dlg_Plain", kPlainSequence);
        bundle.AddTemplateFile("Tutorials/Tut_Story", R"({"name": "Tut_Story",
          "components": [{"_t": "TutorialScriptManager, GameLogic", "scriptStep": "Root"}],
          "children": [{"name": "Root", "components": [{"_t": "GroupScriptStep, GameLogic"}],
            "children": [{"name": "Talk", "components": [{"_t": "DialogueScriptStep, GameLogic"}]},
                         {"name": "Wait", "components": [{"_t": "WaitForDialogueScriptStep, GameLogic"}]}]}]})");
        // The catalog is written once all assets and the template are in the bundle, and before
        // the content package is initialized from the bundle's folder.
        bundle.WriteCatalog();
        ASSERT_TRUE(Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(bundle.root()));
        world.locator.Register(&dialogue);
        world.locator.Register(&suite);
        suite.AnalyticsEventSendingEvent.Add([this](AnalyticsEvent& event) {
            const AnalyticsValue* name = event.GetParam(AnalyticsEventParameter::stepName);
            // Records the step name of each event in sending order, or "?" when it has none, so an
            // unexpected event shows up in the comparison instead of being lost.
            sent.push_back(name ? name->Text().value_or("?") : "?");
        });
    }

    // Root group [Talk(sequence), Wait, After] built inactive, injected, then started.
    void StartScript(const std::string& sequence) {
        script = engine::GameObject::Create("Script");
        // Kept inactive while it is built, because the group's Awake walks the children only once:
        // a child attached later would get no parent and would not be deactivated.
        script->SetActive(false);
        auto* root = engine::GameObject::Create("Root", script)->AddComponent<GroupScriptStep>();
        talk = engine::GameObject::Create("Talk", root->gameObject())->AddComponent<DialogueScriptStep>();
        talk->dialogueSequence = Halvorn::AssetManagement::AssetReference(sequence);
        wait =
            engine::GameObject::Create("Wait", root->gameObject())->AddComponent<WaitForDialogueScriptStep>();
        after = engine::GameObject::Create("After", root->gameObject())->AddComponent<ScriptStep>();
        // The argument true includes inactive objects; the whole script is inactive at this point,
        // and without its services the wait would never listen to the dialogue.
        for (ScriptStep* step : script->GetComponentsInChildren<ScriptStep>(true))
            step->AssignServices(world.locator);
        script->SetActive(true);
        // Starts the root directly, since this script has no manager. Talk finishes within the
        // call, so Wait has already started when it returns.
        root->StartScriptStep();
    }

    TutorialWorld world;
    Halvorn::AssetManagement::testing::TempBundle bundle;
    // Declared before dialogue, whose initializer uses it; members are initialized in declaration
    // order.
    std::shared_ptr<TappedViews> views = std::make_shared<TappedViews>();
    DialogueService dialogue{views};
    AnalyticsSuite suite{{}, "1.0"};
    engine::GameObject* script = nullptr;
    DialogueScriptStep* talk = nullptr;
    WaitForDialogueScriptStep* wait = nullptr;
    ScriptStep* after = nullptr;
    Trace sent;
};

// Talk shows Line1 before Wait subscribes, so core_03 comes from the catch-up at the start of the
// wait. The first tap starts Line2, which is marked advanceScriptStep, and the group moves to
// After. The second tap ends Line2, but its core_04_001 is not sent, as the wait has removed its
// handlers.
TEST_F(DialogueScriptStepsTest, TheWaitEndsOnTheAdvancingLineAndTheDialogueGoesOn) {
    StartScript("BalanceData/Dialogue/Dlg_Test");
    EXPECT_FALSE(talk->isRunning()) << "the dialogue step finished as it started the sequence";
    EXPECT_TRUE(wait->isRunning());
    EXPECT_EQ(views->latest().shown, "Line1");
    EXPECT_EQ(sent, Trace({"core_03"})) << "the first line counts as started under the wait";

    views->latest().Next();
    EXPECT_EQ(views->latest().shown, "Line2");
    EXPECT_FALSE(wait->isRunning());
    EXPECT_TRUE(after->isRunning());
    EXPECT_TRUE(dialogue.isDisplayingDialogue()) << "the dialogue goes on";
    views->latest().Next();
    EXPECT_EQ(sent, Trace({"core_03"})) << "the wait no longer listens";
}

// The catch-up on the only line does not advance the script, so the wait keeps running until the
// tap ends that line and the sequence with it.
TEST_F(DialogueScriptStepsTest, WithoutAnAdvancingLineTheWaitEndsWithTheSequence) {
    StartScript("BalanceData/Dialogue/Dlg_Plain");
    EXPECT_TRUE(wait->isRunning());
    views->latest().Next();
    EXPECT_FALSE(wait->isRunning());
    EXPECT_TRUE(views->latest().closed);
}

// The interrupt ends the wait with skipUsed set, and that flag is what makes Finish stop the
// sequence. A wait ended by an advancing line leaves the dialogue open.
TEST_F(DialogueScriptStepsTest, ASkipStopsTheDialogue) {
    StartScript("BalanceData/Dialogue/Dlg_Plain");
    wait->Interrupt();
    EXPECT_FALSE(dialogue.isDisplayingDialogue());
    EXPECT_TRUE(views->latest().closed);
}

TEST_F(DialogueScriptStepsTest, AWaitForADialogueThatAlreadyEndedGoesOn) {
    // The wait logs a warning in this case, so the console is silenced around the start and
    // switched back on before the checks.
    engine::Log::SetConsoleEnabled(false);
    // No asset of this name is in the bundle, so no dialogue is showing when Wait starts. It
    // finishes within its own start, and After is already running when StartScript returns.
    StartScript("BalanceData/Dialogue/Dlg_Nowhere");
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(wait->isRunning());
    EXPECT_TRUE(after->isRunning());
}

// The template's Talk step names no sequence, so the line shown can only come from the
// description. One tap then ends the line, the sequence, the wait and the group in turn, and the
// tutorial is recorded as completed.
TEST_F(DialogueScriptStepsTest, ANarrativeTutorialGivesItsSequenceToTheScriptsDialogueStep) {
    auto story = std::make_shared<NarrativeTutorialDescription>();
    story->id = 70001;
    story->templateReference = Halvorn::AssetManagement::AssetReference("Tutorials/Tut_Story");
    story->dialogueSequence = Halvorn::AssetManagement::AssetReference("BalanceData/Dialogue/Dlg_Plain");
    world.descriptions.Add(story);
    world.LoadUser();
    ASSERT_TRUE(world.manager->TryTriggerTutorial(world.live()));
    // The dialogue is looked at only after frames have run, as the script does not have to start
    // within the trigger call.
    world.Frame();
    world.Frame();
    ASSERT_TRUE(dialogue.isDisplayingDialogue());
    EXPECT_EQ(views->latest().shown, "Only");
    views->latest().Next();
    EXPECT_EQ(world.Completed(), std::vector<int>({70001}));
}

}  // namespace
