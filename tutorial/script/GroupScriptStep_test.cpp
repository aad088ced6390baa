// The script runtime: a group runs its children in order, a skip runs only the following steps
// marked executeInSkip and stops at the group's boundary, a repeatable group starts over,
// autoComplete finishes a step within its start, and the input-blocking layer follows the
// latest step to start.
#include "tutorial/script/GroupScriptStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "state/analytics/AnalyticsSuite.h"
#include "tutorial/commands/StepCommand.h"
#include "tutorial/script/TutorialScriptManager.h"

namespace {

using Trace = std::vector<std::string>;

// Notes its name in the trace when it runs.
class NoteCommand : public StepCommand {
  public:
    NoteCommand(std::string text, Trace& trace) : text_(std::move(text)), trace_(trace) {}
    void Run() override { trace_.push_back(text_); }

  private:
    std::string text_;
    // A reference to the fixture's trace, so notes from all steps land in one list and their
    // relative order can be checked.
    Trace& trace_;
};

class ScriptRuntimeTest : public ::testing::Test {
  protected:
    ScriptRuntimeTest() {
        // Built inactive and then activated, as a template is instantiated.
        script = engine::GameObject::Create("Script");
        script->SetActive(false);
        manager = script->AddComponent<TutorialScriptManager>();
        layer = engine::GameObject::Create("Blocker", script);
        layer->SetActive(false);
        manager->inputBlockingLayer = layer;
        // Notes each sent event as its step name, with "+" and the misc option appended when there
        // is one. An event sent during a skip thus reads "core_03+SkipUsed" and a plain one
        // "core_03".
        suite.AnalyticsEventSendingEvent.Add([this](AnalyticsEvent& event) {
            const AnalyticsValue* name = event.GetParam(AnalyticsEventParameter::stepName);
            const AnalyticsValue* misc = event.GetParam(AnalyticsEventParameter::miscOption);
            sent.push_back(name->Text().value_or("?") + (misc ? "+" + misc->Text().value_or("?") : ""));
        });
    }

    // A step of kind T under `parent` that notes "<name>.start" and "<name>.end" when it runs.
    template <class T = ScriptStep>
    T* Step(const std::string& name, engine::GameObject* parent) {
        auto* step = engine::GameObject::Create(name, parent)->AddComponent<T>();
        step->startCommands.push_back(std::make_shared<NoteCommand>(name + ".start", trace));
        step->endCommands.push_back(std::make_shared<NoteCommand>(name + ".end", trace));
        // Set by hand, because these tests do not call AssignServices on the steps.
        step->analyticsSuite = &suite;
        // Added while the script is built, before the group hooks its own handler on reaching the
        // step. The skip is therefore noted before the next child starts, as in "A.end",
        // "A.skipped", "B.start".
        step->Finished.Add([this, name](bool skipUsed) {
            if (skipUsed)
                trace.push_back(name + ".skipped");
        });
        return step;
    }
    GroupScriptStep* Root() {
        auto* root = Step<GroupScriptStep>("Root", script);
        // The manager starts and interrupts the script through this step, so a test has to build
        // its root here for StartScript to run anything.
        manager->scriptStep = root;
        return root;
    }
    // The script wakes, then starts in its first frame.
    void StartScript() {
        script->SetActive(true);
        runtime->Step(0.1);
    }

    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    AnalyticsSuite suite{{}, "1.0"};
    engine::GameObject* script = nullptr;
    engine::GameObject* layer = nullptr;
    TutorialScriptManager* manager = nullptr;
    Trace trace;
    Trace sent;
};

TEST_F(ScriptRuntimeTest, ChildrenRunInOrderAndTheScriptFinishesWithTheRoot) {
    GroupScriptStep* root = Root();
    ScriptStep* a = Step("A", root->gameObject());
    ScriptStep* b = Step("B", root->gameObject());
    int finished = 0;
    manager->finishedEvent.Add([&] { ++finished; });
    // Wakes the script without running a frame, so the state between Awake and the first start can
    // be checked. StartScript activates it again, which changes nothing.
    script->SetActive(true);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "children wait inactive";
    EXPECT_EQ(b->parent, root);
    StartScript();
    EXPECT_EQ(trace, Trace({"Root.start", "A.start"}));
    EXPECT_TRUE(a->gameObject()->activeSelf());

    a->Finish();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(b->gameObject()->activeSelf());
    b->Finish();
    EXPECT_EQ(trace, Trace({"Root.start", "A.start", "A.end", "B.start", "B.end", "Root.end"}));
    // A child is deactivated only when the group reaches another one, and there is none after B.
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "the last step stays active";
    EXPECT_TRUE(manager->isFinished);
    EXPECT_EQ(finished, 1);
}

// Interrupting A makes the group look for marked children only. B runs and finishes within its
// start, still as a skip, so the search goes on, passes over C and stops at D. Root is not noted
// as skipped, because its own skipUsed was never set.
TEST_F(ScriptRuntimeTest, ASkipRunsOnlyTheFollowingStepsMarkedForIt) {
    GroupScriptStep* root = Root();
    ScriptStep* a = Step("A", root->gameObject());
    ScriptStep* b = Step("B", root->gameObject());
    Step("C", root->gameObject());
    ScriptStep* d = Step("D", root->gameObject());
    b->executeInSkip = true;
    d->executeInSkip = true;
    b->autoComplete = true;
    b->analyticsStartEventName = TutorialAnalyticsStepName::onboarding_core_01_002;
    d->analyticsStartEventName = TutorialAnalyticsStepName::onboarding_core_01_004;
    d->analyticsEndEventName = TutorialAnalyticsStepName::onboarding_core_01_005;
    StartScript();

    a->Interrupt();
    // B finished at once (autoComplete) while still skipping, so D starts with skipUsed too.
    EXPECT_TRUE(d->skipUsed);
    // A plain Finish, yet D still reports a skip to its listeners, because skipUsed was set on it
    // when the group started it.
    d->Finish();
    EXPECT_EQ(trace, Trace({"Root.start", "A.start", "A.end", "A.skipped", "B.start", "B.end", "B.skipped",
                            "D.start", "D.end", "D.skipped", "Root.end"}));
    EXPECT_EQ(sent, Trace({"onboarding_core_01_002+SkipUsed", "onboarding_core_01_004+SkipUsed",
                           "onboarding_core_01_005"}))
        << "start events carry the skip, end events never";
    EXPECT_TRUE(manager->isFinished);
}

// The interrupt travels from Root through Inner to X. Inner then looks for a marked child, finds
// that Y is not one, and finishes with its own skipUsed, which is false. Root therefore takes it
// as an ordinary end and starts After.
TEST_F(ScriptRuntimeTest, ASkipEndsAtTheBoundaryOfItsGroup) {
    GroupScriptStep* root = Root();
    auto* inner = Step<GroupScriptStep>("Inner", root->gameObject());
    ScriptStep* x = Step("X", inner->gameObject());
    Step("Y", inner->gameObject());
    ScriptStep* after = Step("After", root->gameObject());
    StartScript();

    manager->CompleteTutorial();  // interrupts the root, which reaches X
    EXPECT_EQ(trace, Trace({"Root.start", "Inner.start", "X.start", "X.end", "X.skipped", "Inner.end",
                            "After.start"}));
    EXPECT_FALSE(after->skipUsed) << "the enclosing group goes on as usual";
    (void)x;
}

// After B the search finds no further child, wraps once and begins again at A. Off is passed over
// in both passes, so neither "Off.start" nor "Off.end" may appear in the trace.
TEST_F(ScriptRuntimeTest, ARepeatableGroupStartsOverAndNeverRunsADisabledChild) {
    GroupScriptStep* root = Root();
    auto* loop = Step<GroupScriptStep>("Loop", root->gameObject());
    loop->repeatable = true;
    ScriptStep* a = Step("A", loop->gameObject());
    ScriptStep* off = Step("Off", loop->gameObject());
    ScriptStep* b = Step("B", loop->gameObject());
    off->SetEnabled(false);
    StartScript();
    a->Finish();
    b->Finish();
    EXPECT_TRUE(a->isRunning()) << "the second pass began";
    a->Finish();
    EXPECT_EQ(trace, Trace({"Root.start", "Loop.start", "A.start", "A.end", "B.start", "B.end", "A.start",
                            "A.end", "B.start"}));
}

TEST_F(ScriptRuntimeTest, ARepeatableGroupWithNothingToRunEnds) {
    // Both cases would search for ever if a repeatable group wrapped without limit. In the first,
    // no child is enabled when the group starts; in the second, the only child runs, is skipped
    // and is not marked executeInSkip.
    struct {
        const char* name;
        bool childEnabled;
        bool interrupt;
    } cases[] = {{"no enabled child", false, false}, {"a skip and no child for it", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        trace.clear();
        // A fresh holder for each case, outside the manager's script, so the group is started by a
        // direct call instead of by a frame.
        engine::GameObject* holder = engine::GameObject::Create(std::string("Holder ") + c.name);
        holder->SetActive(false);
        auto* loop = Step<GroupScriptStep>("Loop", holder);
        loop->repeatable = true;
        ScriptStep* only = Step("Only", loop->gameObject());
        only->SetEnabled(c.childEnabled);
        holder->SetActive(true);
        // In the first case the group has already finished when this returns; in the second it is
        // running Only, which the interrupt below then ends.
        loop->StartScriptStep();
        if (c.interrupt)
            loop->Interrupt();
        EXPECT_FALSE(loop->isRunning());
        EXPECT_EQ(trace.back(), "Loop.end");
    }
}

// Quick finishes inside its own StartScriptStep, so the group moves on to Next while that call is
// still on the stack. The event carries no "+SkipUsed", as finishing by autoComplete is not a
// skip.
TEST_F(ScriptRuntimeTest, AnAutoCompleteStepRunsItsStartItsAnalyticsAndItsEndInOneCall) {
    GroupScriptStep* root = Root();
    ScriptStep* quick = Step("Quick", root->gameObject());
    quick->autoComplete = true;
    quick->analyticsStartEventName = TutorialAnalyticsStepName::core_03;
    ScriptStep* next = Step("Next", root->gameObject());
    StartScript();
    EXPECT_EQ(trace, Trace({"Root.start", "Quick.start", "Quick.end", "Next.start"}));
    EXPECT_EQ(sent, Trace({"core_03"}));
    EXPECT_TRUE(next->isRunning());
}

// Root and Open start in the same frame: Root asks for blocking, then Open, starting later, turns
// the layer off although its parent still runs. Blocking turns it on again when it starts.
TEST_F(ScriptRuntimeTest, TheBlockingLayerFollowsTheLatestStepToStart) {
    GroupScriptStep* root = Root();
    root->blockOtherInputs = true;
    ScriptStep* open = Step("Open", root->gameObject());
    ScriptStep* blocking = Step("Blocking", root->gameObject());
    blocking->blockOtherInputs = true;
    StartScript();
    EXPECT_FALSE(layer->activeSelf()) << "a non-blocking child inside a blocking group";
    open->Finish();
    EXPECT_TRUE(layer->activeSelf());
}

// The second Finish and the Interrupt both come after A has ended. If either had an effect, the
// trace would show another "A.end" or B would be pushed on before its time.
TEST_F(ScriptRuntimeTest, AFinishedStepDoesNotFinishAgain) {
    GroupScriptStep* root = Root();
    ScriptStep* a = Step("A", root->gameObject());
    Step("B", root->gameObject());
    StartScript();
    a->Finish();
    a->Finish();
    a->Interrupt();
    EXPECT_EQ(trace, Trace({"Root.start", "A.start", "A.end", "B.start"}));
}

TEST_F(ScriptRuntimeTest, CleanUpDestroysTheScriptAndTellsItsCommands) {
    struct Restoring : StepCommand {
        explicit Restoring(int& count) : count(count) {}
        void Run() override {}
        void OnScriptCleanUp() override { ++count; }
        int& count;
    };
    int restored = 0;
    GroupScriptStep* root = Root();
    ScriptStep* a = Step("A", root->gameObject());
    // Placed among the end commands of a step that is still running at clean-up, so its Run is
    // never reached and the count can come only from OnScriptCleanUp.
    a->endCommands.push_back(std::make_shared<Restoring>(restored));
    StartScript();
    // A Ref turns null when its object is destroyed, which the raw script pointer cannot show.
    const engine::Ref<engine::GameObject> alive(script);
    manager->CleanUp();
    // Runs one more frame after the clean-up before the Ref is read, so the check does not depend
    // on the object being gone within the CleanUp call.
    runtime->Step(0.1);
    EXPECT_EQ(restored, 1) << "also for a step that never finished";
    EXPECT_EQ(alive.Get(), nullptr);
}

}  // namespace
