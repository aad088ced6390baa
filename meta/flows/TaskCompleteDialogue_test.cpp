// The task-complete flow's dialogue: the task's sequence plays after its rewards, each line the
// player taps through is reported, and the flow ends only once the sequence has finished.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/content/AssetReference.h"
#include "meta/testing/MainMenuFixture.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/tasks/MetaTaskViewEntry.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/analytics/testing/RecordingAnalyticsPlatform.h"
#include "state/context/IDialogueService.h"
#include "ui/widgets/PointerClickFrame.h"

// The meta game knows a dialogue step only by reference and asks the service for its text; the
// tutorial's step class is above this layer, so the test's steps are its own.
class DialogueStep {
  public:
    std::string text;
};

namespace {

// A dialogue service the test finishes by hand; it knows every sequence but "Missing".
class ScriptedDialogue : public engine::Object, public IDialogueService {
  public:
    std::vector<std::string> started;
    engine::Event<const DialogueStep&> stepFinished;
    engine::Event<> sequenceFinished;

    bool StartSequence(Halvorn::AssetManagement::AssetReference& reference) override {
        started.push_back(reference.runtimeKey);
        return reference.runtimeKey != "Missing";
    }
    engine::Event<const DialogueStep&>& StepFinishedEvent() override { return stepFinished; }
    engine::Event<>& SequenceFinishedEvent() override { return sequenceFinished; }
    const std::string& TextOf(const DialogueStep& step) const override { return step.text; }
};

class TaskCompleteDialogueTest : public meta_testing::MainMenuFixture {
  protected:
    TaskCompleteDialogueTest() {
        // A click counts once per frame; the clock of the previous test's frames starts again.
        PointerClickFrame::Reset();
        meta.world.locator.Register(&dialogue);
        meta.world.locator.Register(&analytics);
        taskCompleteFlow->AssignServices(meta.world.locator);
    }

    // Buys the first task from the list; the flow then runs its site, rewards and dialogue.
    void CompleteFirstTask() {
        Start(/*stars=*/1);
        Tap(Part(home(), "Buttons/Tasks"));
        for (const auto& entry : tasks()->entries())
            if (entry && entry->taskDescription() && entry->taskDescription()->Id() == 62111)
                Tap(entry->gameObject()->Find("Body"));
    }

    ScriptedDialogue dialogue;
    std::vector<std::string> sent;
    AnalyticsSuite analytics{{std::make_shared<RecordingAnalyticsPlatform>("platform", &sent)}, "1.0"};
};

TEST_F(TaskCompleteDialogueTest, TheTasksDialoguePlaysAfterItsRewardsAndTheFlowEndsWhenItFinishes) {
    meta.content.Task(62111).completeDialogue = Halvorn::AssetManagement::AssetReference("Dialogue/Dlg_Test");
    CompleteFirstTask();
    ASSERT_TRUE(FramesUntil([&] { return !dialogue.started.empty(); }, 300));
    EXPECT_EQ(dialogue.started, std::vector<std::string>{"Dialogue/Dlg_Test"});
    Seconds(2);
    EXPECT_EQ(Top(), "TaskComplete") << "the flow waits for the dialogue";

    dialogue.sequenceFinished.Invoke();
    EXPECT_TRUE(FramesUntil([&] { return Top() == "MainMenu"; }));
    EXPECT_TRUE(home()->interactable());
    dialogue.sequenceFinished.Invoke();
    EXPECT_EQ(Top(), "MainMenu") << "the flow stopped listening";
    EXPECT_EQ(dialogue.started.size(), 1u);
}

TEST_F(TaskCompleteDialogueTest, EachLineTappedThroughIsReportedAsATapOnTheTaskScreenWhileTheFlowRuns) {
    meta.content.Task(62111).completeDialogue = Halvorn::AssetManagement::AssetReference("Dialogue/Dlg_Test");
    CompleteFirstTask();
    ASSERT_TRUE(FramesUntil([&] { return !dialogue.started.empty(); }, 300));
    sent.clear();
    for (const char* text : {"Dlg_TaskLamp_01", "Dlg_TaskLamp_02"})
        dialogue.stepFinished.Invoke(DialogueStep{text});
    dialogue.sequenceFinished.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return Top() == "MainMenu"; }));
    dialogue.stepFinished.Invoke(DialogueStep{"Dlg_Later"});
    EXPECT_EQ(sent, (std::vector<std::string>{
                        R"(platform: Send uiInteraction {"UIName":"Dlg_TaskLamp_01","UIAction":"Tap",)"
                        R"("UIType":"Task","clientVersion":"1.0"})",
                        R"(platform: Send uiInteraction {"UIName":"Dlg_TaskLamp_02","UIAction":"Tap",)"
                        R"("UIType":"Task","clientVersion":"1.0"})"}))
        << "a line after the flow has ended is not the task's";
}

// A task without a dialogue, and one whose dialogue the content lacks, end after their rewards.
class TaskWithoutDialogueTest : public TaskCompleteDialogueTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(TaskWithoutDialogueTest, EndsTheFlowAfterTheRewards) {
    const std::string reference = GetParam();
    meta.content.Task(62111).completeDialogue = Halvorn::AssetManagement::AssetReference(reference);
    CompleteFirstTask();
    ASSERT_EQ(meta.completedTasks.size(), 1u);
    EXPECT_TRUE(FramesUntil([&] { return Top() == "MainMenu"; }));
    EXPECT_EQ(dialogue.started.size(), reference.empty() ? 0u : 1u);
    EXPECT_TRUE(home()->interactable());
}

INSTANTIATE_TEST_SUITE_P(TaskCompleteDialogue, TaskWithoutDialogueTest, ::testing::Values("", "Missing"));

}  // namespace
