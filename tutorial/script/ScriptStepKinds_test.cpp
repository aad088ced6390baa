// The waiting step kinds against the real board screen and the real view manager: a merge on
// the cells the step names, a task completion that ends the wait once, the board wait one frame
// after a ready board (also one whose view is made while the step waits), view waits, timed
// waits and the game action a step runs out of the queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/loading/BoardLoader.h"
#include "board/templates/BoardAreaTemplate.h"
#include "board/testing/BoardScreenFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "meta/areas/MetaEvents.h"
#include "shell/actions/GameActionQueue.h"
#include "tutorial/commands/StepCommand.h"
#include "tutorial/script/BoardScriptSteps.h"
#include "tutorial/script/RunGameActionScriptStep.h"
#include "tutorial/script/WaitForViewScriptStep.h"
#include "tutorial/script/WaitScriptSteps.h"

namespace {

constexpr const char* kBoardView = "Tests/Tutorial/BoardView";
constexpr const char* kPlainView = "Tests/Tutorial/PlainView";
constexpr const char* kOtherView = "Tests/Tutorial/OtherView";

// A View subclass of its own, so the dynamic_cast in the view wait can tell it from the plain View
// used beside it.
class OtherView : public View {};
class WaitForOtherViewScriptStep : public WaitForViewScriptStep<OtherView> {};

// Counts how often its step ended.
class CountCommand : public StepCommand {
  public:
    explicit CountCommand(int& count) : count_(count) {}
    void Run() override { ++count_; }

  private:
    int& count_;
};

class ScriptStepKindsTest : public BoardScreenFixture {
  protected:
    void SetUp() override {
        engine::PrefabRegistry::Register(kBoardView, [] {
            auto root = engine::GameObject::CreateDetached<engine::RectTransform>("BoardView");
            root->AddComponent<engine::Canvas>();
            root->AddComponent<engine::GraphicRaycaster>();
            root->AddComponent<View>();
            engine::UiNode ui(root.get());
            ui.Stretch();
            engine::UiNode area = ui.Child("BoardArea").Stretch();
            // Four columns by five rows, the same size as the board content added at the end of
            // SetUp.
            BoardAreaTemplate::Build(area, kSlotTemplate, {kCell, kCell}, {4, 5});
            return root;
        });
        engine::PrefabRegistry::Register(kPlainView, [] {
            auto root = engine::GameObject::CreateDetached<engine::RectTransform>("PlainView");
            root->AddComponent<View>();
            return root;
        });
        engine::PrefabRegistry::Register(kOtherView, [] {
            auto root = engine::GameObject::CreateDetached<engine::RectTransform>("OtherView");
            root->AddComponent<OtherView>();
            return root;
        });
        // Steps get no queue from the tests directly, so the game action step can find this one
        // only through the locator.
        world.locator.Register(&queue);
        // (0,0) A1 (1,0) A1 ... (2,4) A1 (3,4) A1
        content.AddBoard({"A1 A1 . .", ". . . .", ". . . .", ". . . .", ". . A1 A1"});
    }
    // The registry is reached through static calls and outlives the fixture, so the three prefabs
    // are taken out again before the base tears down.
    void TearDown() override {
        engine::PrefabRegistry::Unregister(kBoardView);
        engine::PrefabRegistry::Unregister(kPlainView);
        engine::PrefabRegistry::Unregister(kOtherView);
        BoardScreenFixture::TearDown();
    }

    // A step of kind T on an object of its own, given its services and started.
    template <class T>
    T* Started(const std::function<void(T&)>& setUp = nullptr) {
        // Order matters: the services are assigned first, then setUp fills in fields such as
        // duration or cells, and only then does the start read them.
        T* step = Made<T>();
        if (setUp)
            setUp(*step);
        step->StartScriptStep();
        return step;
    }
    template <class T>
    T* Made() {
        // Given its services before it is activated, as a script template is instantiated.
        engine::GameObject* object = engine::GameObject::Create("Step");
        // A view wait subscribes in OnEnable and only if it already has its view manager. Enabled
        // before AssignServices, it would skip the subscription and never see a view.
        object->SetActive(false);
        T* step = object->AddComponent<T>();
        // Every step made in a test adds to the same counter, so an expected value of ends is the
        // sum over all steps of that test.
        step->endCommands.push_back(std::make_shared<CountCommand>(ends));
        step->AssignServices(world.locator);
        object->SetActive(true);
        return step;
    }

    GameActionQueue queue{world.locator};
    int ends = 0;
};

TEST_F(ScriptStepKindsTest, AMergeWaitFinishesOnlyOnTheCellsItNames) {
    Open();
    auto* wait = Started<WaitForMergeScriptStep>([](WaitForMergeScriptStep& step) {
        step.mergeableItemDescription = DescriptionRef<ItemDescription>::ById(TestBoardContent::A(2));
        step.filterForCells = true;
        // Of the two named cells only (3,4) gets a merge in this test; (1,2) stays empty.
        step.cells = {{1, 2}, {3, 4}};
    });
    // Drags the A1 on (1,0) onto the A1 on (0,0). The resulting A2 has the right item but lies on
    // a cell that is not in the list.
    Drag(1, 0, 0, 0);
    ASSERT_EQ(idAt(0, 0), TestBoardContent::A(2));
    EXPECT_TRUE(wait->isRunning()) << "the same item on (0,0) does not count";
    // The A2 appears on the target (3,4), which is named. The source (2,4) is not, so it is the
    // cell of the result that counts.
    Drag(2, 4, 3, 4);
    ASSERT_EQ(idAt(3, 4), TestBoardContent::A(2));
    EXPECT_FALSE(wait->isRunning());
    EXPECT_EQ(ends, 1);
}

TEST_F(ScriptStepKindsTest, AMergeWaitWithoutAFilterTakesAnyCell) {
    Open();
    auto* wait = Started<WaitForMergeScriptStep>([](WaitForMergeScriptStep& step) {
        step.mergeableItemDescription = DescriptionRef<ItemDescription>::ById(TestBoardContent::A(2));
    });
    // The same drag that left the filtered wait running; with no cells to match, the A2 on (0,0)
    // is enough.
    Drag(1, 0, 0, 0);
    EXPECT_FALSE(wait->isRunning());
}

TEST_F(ScriptStepKindsTest, ATaskWaitEndsOnceWhateverComesAfter) {
    auto* wait = Started<WaitForTaskCompletedScriptStep>();
    // The empty arguments do not matter, because the step's handler ignores them and finishes on
    // any event of this type.
    const CompleteTaskSuccessEventArgs done(nullptr, nullptr, {}, {}, {});
    world.eventBus.Post(nullptr, done);
    EXPECT_FALSE(wait->isRunning());
    // The first event made the step unsubscribe, and a finish would also stop at the running
    // check, so the count stays at 1.
    world.eventBus.Post(nullptr, done);
    EXPECT_EQ(ends, 1) << "its end commands ran once";
}

TEST_F(ScriptStepKindsTest, TheBoardWaitFinishesOneFrameAfterAReadyBoard) {
    // The board is ready before the step starts, so the step must find it by itself instead of
    // waiting for it to appear.
    OpenView(kBoardView);
    ASSERT_TRUE(display->isReady());
    auto* wait = Started<WaitForBoardDisplayScriptStep>();
    EXPECT_TRUE(wait->isRunning()) << "not in the frame it started";
    EXPECT_EQ(wait->boardDisplay.Get(), display);
    Frame();
    EXPECT_FALSE(wait->isRunning());
}

TEST_F(ScriptStepKindsTest, TheBoardWaitTakesTheBoardOfAViewMadeWhileItWaits) {
    auto* wait = Started<WaitForBoardDisplayScriptStep>();
    // Frames alone must not end the wait while there is no board to take.
    Frame(3);
    EXPECT_TRUE(wait->isRunning());
    OpenView(kBoardView);  // made inactive, then shown; its board loads when it is shown
    EXPECT_EQ(wait->boardDisplay.Get(), display);
    EXPECT_FALSE(wait->isRunning());
    EXPECT_EQ(ends, 1);
}

TEST_F(ScriptStepKindsTest, AViewWaitCountsOnlyAViewOfItsTypeShownAfterItStarted) {
    // Both views are made before the step starts but shown after it, which proves that showing a
    // view counts and making it does not.
    View* plain = viewManager.CreateView<View>(ViewManager::TemplateReference(kPlainView), nullptr);
    auto* other = viewManager.CreateView<OtherView>(ViewManager::TemplateReference(kOtherView), nullptr);
    auto* wait = Started<WaitForOtherViewScriptStep>();
    viewManager.Show(*plain);
    Frame();
    EXPECT_TRUE(wait->isRunning()) << "a view of another type";
    viewManager.Show(*other);
    EXPECT_FALSE(wait->isRunning());
    EXPECT_EQ(ends, 1);

    // The OtherView shown above is still up. ViewShown was raised for it before this step started
    // and is not raised again, so the step keeps waiting.
    auto* late = Started<WaitForOtherViewScriptStep>();
    Frame();
    EXPECT_TRUE(late->isRunning()) << "a view already showing does not count";
}

TEST_F(ScriptStepKindsTest, ASecondsWaitFinishesAfterItsTimeAndStopsWhenInterrupted) {
    auto* wait =
        Started<WaitForSecondsScriptStep>([](WaitForSecondsScriptStep& step) { step.duration = 1.0f; });
    // 50 frames are about 0.83 s, short of the 1 s duration. The 15 further frames make 65, about
    // 1.08 s, which is past it.
    Frame(50);  // frames of 1/60 s
    EXPECT_TRUE(wait->isRunning());
    Frame(15);
    EXPECT_FALSE(wait->isRunning());
    auto* cut =
        Started<WaitForSecondsScriptStep>([](WaitForSecondsScriptStep& step) { step.duration = 1.0f; });
    cut->Interrupt();
    // 90 frames are 1.5 s, long enough for the interrupted timer to have fired. The count of 2 is
    // one natural finish plus one interrupt.
    Frame(90);
    EXPECT_EQ(ends, 2) << "the interrupted wait did not finish a second time";
}

// A game action a test ends by hand.
class HeldAction : public IGameAction {
  public:
    // Starting only counts and does not raise EndEvent, so a test can look at the step between the
    // action's start and its end.
    void Start(Halvorn::IServiceLocator&) override { ++starts; }
    void End() { EndEvent.Invoke(*this); }
    int starts = 0;
};

class RunHeldActionScriptStep : public RunGameActionScriptStep<HeldAction> {};

TEST_F(ScriptStepKindsTest, AGameActionStepTakesItsActionOutOfTheQueueAndMayWaitForItsEnd) {
    auto queued = std::make_shared<HeldAction>();
    // Queued before the step exists, and queue.Update() is not called, so the one start counted
    // below comes from the step.
    queue.EnqueueGameAction(queued);
    auto* run = Started<RunHeldActionScriptStep>(
        [](RunHeldActionScriptStep& step) { step.waitForGameActionToComplete = true; });
    EXPECT_EQ(queued->starts, 1);
    EXPECT_TRUE(queue.gameActions().empty());
    EXPECT_TRUE(run->isRunning());
    // Raises EndEvent, the signal the step waits for when waitForGameActionToComplete is set.
    queued->End();
    EXPECT_FALSE(run->isRunning());

    // Leaves waitForGameActionToComplete at its default, so this step finishes as soon as an
    // action has started, without End().
    auto* later = Started<RunHeldActionScriptStep>();
    EXPECT_TRUE(later->isRunning()) << "nothing queued yet";
    auto added = std::make_shared<HeldAction>();
    queue.EnqueueGameAction(added);
    EXPECT_EQ(added->starts, 1);
    EXPECT_FALSE(later->isRunning());
    // An action still in the queue could be started by this update; the count stays at 1 because
    // the step has removed it.
    queue.Update();
    EXPECT_EQ(added->starts, 1) << "the queue does not start it again";
}

}  // namespace
