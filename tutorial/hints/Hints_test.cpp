// The oven and orders hints on a board screen, run by the hints manager over the tutorial
// manager, driven by pointer input through the event system.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/commands/SlotItemCommands.h"
#include "board/gestures/SelectableSlotBehaviour.h"
#include "board/testing/BoardScreenFixture.h"
#include "meta/orders/CompleteOrderEventArgs.h"
#include "meta/orders/OrderItem.h"
#include "meta/orders/OrderManager.h"
#include "shell/actions/GameActionQueue.h"
#include "state/context/testing/ContextStandIns.h"
#include "state/requirements/OstrelRequirementContext.h"
#include "tutorial/hints/CheckingOrdersHint.h"
#include "tutorial/hints/HintsManager.h"
#include "tutorial/hints/MergingOvenHint.h"
#include "tutorial/manager/AddTutorialItemCommand.h"
#include "tutorial/manager/CompleteTutorialCommand.h"
#include "tutorial/manager/TutorialGameAction.h"
#include "tutorial/manager/TutorialRegistration.h"
#include "tutorial/manager/testing/TutorialWorld.h"
#include "tutorial/script/TutorialScriptManager.h"

namespace {

// (0,0) A1  (1,0) A1  (2,0) B1  (3,0) .
// (0,1) B2  (1,1) A2  (2,1) .   (3,1) A1
class HintTest : public BoardScreenFixture {
  protected:
    // Builds the tutorial side on top of the board fixture: services first, then the tutorial
    // manager that is given the locator, then the user and the hints. No board is opened here, so
    // a test can decide whether hints are registered before that.
    void SetUp() override {
        RegisterTutorialTypes();
        world.store->completeAtOnce = true;
        auto state = std::make_shared<TutorialStateItemDescription>();
        state->id = 10500;
        stateDescription = &world.descriptions.Add(state);
        world.locator.Register(&queue);
        world.locator.Register(&views);
        world.validation->RegisterCommand<CompleteTutorialCommand>();
        world.validation->RegisterCommand<AddTutorialItemCommand>();
        tutorials =
            std::make_unique<TutorialManager>(world.validation.get(), &queue, nullptr, &world.locator);
        world.locator.Register(tutorials.get());
        context = std::make_unique<OstrelRequirementContext>(world.locator);
        context->SetUser(&world.live());
        // The user gets a bare pointer, so the fixture has to keep the context alive.
        world.live().requirementContext = context.get();
        // Both hints share this tutorial. It is marked as manually triggered, while the second one
        // is left to the queue.
        hintTutorial = &AddTutorial(70008, true);
        queuedTutorial = &AddTutorial(70001, false);
        tutorials->LoadUser(&world.live());

        oven.id = 70501;
        // The B1 of the board below stands at (2,0), so a tap there selects the oven this hint
        // waits for.
        oven.ovenFilter.itemDescription = &content.Item(TestBoardContent::B(1));
        oven.tutorialDescription = hintTutorial;
        orders.id = 70502;
        // No A3 is on the board at the start; a test has to place one to set the hint off.
        orders.slotFilter.itemDescription = &content.Item(TestBoardContent::A(3));
        orders.tutorialDescription = hintTutorial;

        // Made but not registered yet: OpenWithHints does that, which lets a test open a board
        // whose loader finds no hints.
        hints = engine::GameObject::Create("Controller")->AddComponent<HintsManager>();
        hints->AssignServices(world.locator);
        content.AddBoard({"A1 A1 B1 .", "B2 A2 . A1"});
    }
    void TearDown() override {
        BoardScreenFixture::TearDown();
        // Comes last because a handler that is stopped still calls the tutorial manager.
        tutorials->Destroy();
    }

    // Adds a tutorial to the world's descriptions; manual sets it apart from those the queue may
    // pick and also prevents batching.
    CodeTutorialDescription& AddTutorial(int id, bool manual) {
        auto tutorial = std::make_shared<CodeTutorialDescription>();
        tutorial->id = id;
        tutorial->manuallyTriggered = manual;
        tutorial->preventBatching = manual;
        return world.descriptions.Add(tutorial);
    }
    // The screen with the hints registered, so its loader makes and starts their triggers.
    void OpenWithHints(const std::vector<const HintDescription*>& descriptions) {
        hints->AddHints(descriptions);
        // Has to precede Open, as the screen's loader looks for the registered manager.
        world.locator.Register(hints);
        Open();
    }
    // Answers for either hint, since both run the same tutorial.
    bool HintRuns() const { return tutorials->IsRunning(hintTutorial); }
    std::vector<int> Completed() const {
        // The -1 marks a missing state item, which an empty list would make look like a player
        // with no completed tutorials.
        return tutorials->tutorialStateItem ? tutorials->tutorialStateItem->completedIds
                                            : std::vector<int>{-1};
    }
    // An order of the board asking for one item.
    std::shared_ptr<OrderItem> Order(int askedId) {
        auto description = std::make_shared<OrderItemDescription>();
        // Counted up first, so the first order has id 50001.
        description->id = ++orderId;
        // The order is given a bare pointer to its description, so the fixture owns it; the asked
        // descriptions below are kept for the same reason.
        orderDescriptions.push_back(description);
        auto order = std::make_shared<OrderItem>(description.get());
        auto asked = std::make_shared<OrderMergeableDescription>();
        asked->mergeable = &content.Item(askedId);
        askedDescriptions.push_back(asked);
        order->mergeables.push_back(std::make_shared<OrderMergeable>(asked.get()));
        return order;
    }
    // Goes through the create command, so the slot reports the change as it would in play.
    void Place(int x, int y, int id) {
        world.validation->GetCommand<CreateSlotItemCommand>().Run(&slot(x, y), id, nullptr, nullptr);
    }
    // Only posts the event; the order stays in the order manager's list.
    void Complete(const std::shared_ptr<OrderItem>& order) {
        world.eventBus.Post(nullptr, CompleteOrderEventArgs(order, {}));
    }

    GameActionQueue queue{world.locator};
    StandInViewManager views;
    const TutorialStateItemDescription* stateDescription = nullptr;
    std::unique_ptr<TutorialManager> tutorials;
    std::unique_ptr<OstrelRequirementContext> context;
    CodeTutorialDescription* hintTutorial = nullptr;
    CodeTutorialDescription* queuedTutorial = nullptr;
    MergingOvenHintDescription oven;
    CheckingOrdersHintDescription orders;
    HintsManager* hints = nullptr;
    std::vector<std::shared_ptr<OrderItemDescription>> orderDescriptions;
    std::vector<std::shared_ptr<OrderMergeableDescription>> askedDescriptions;
    int orderId = 50000;
};

TEST_F(HintTest, AnOvenSelectedAlreadyWhenTheBoardIsEnteredStartsItsHintAtOnce) {
    // Opened without registered hints, so nothing is watching when the oven is selected.
    Open();
    Tap(2, 0);
    ASSERT_NE(world.locator.GetServiceOrDefault<SelectableSlotBehaviour>(), nullptr);
    hints->AddHints({&oven});
    hints->InitializeTriggers();
    // The selection is older than the trigger, so the hint can only come from the trigger's own
    // start, not from a later change.
    hints->StartTriggers();
    EXPECT_TRUE(HintRuns());
    EXPECT_NE(hints->currentHandler, nullptr);
}

TEST_F(HintTest, DeselectingTheOvenInterruptsItsTutorialWhichCompletesAndNeverStartsAgain) {
    OpenWithHints({&oven});
    // An A1 stands here, which the oven filter does not match.
    Tap(0, 0);
    EXPECT_FALSE(HintRuns()) << "not an oven";
    Tap(2, 0);
    ASSERT_TRUE(HintRuns());
    // The handler stops and interrupts the tutorial; the frame that follows lets the interruption
    // take effect before the checks.
    Tap(0, 0);  // another slot: the oven is deselected
    Frame();
    EXPECT_FALSE(HintRuns());
    EXPECT_EQ(Completed(), std::vector<int>{70008}) << "an interrupted tutorial completes as usual";
    EXPECT_EQ(hints->currentHandler, nullptr);
    // The tutorial is already among the completed ones, so selecting the oven again must not bring
    // it back.
    Tap(2, 0);
    EXPECT_FALSE(HintRuns());
    EXPECT_EQ(hintTutorial->made, 1) << "shown once per player";
}

TEST_F(HintTest, AnOvenHintThatRanToItsEndInterruptsNothingWhenItStops) {
    OpenWithHints({&oven});
    Tap(2, 0);
    ASSERT_TRUE(HintRuns());
    Frame();  // the script starts with its first frame
    // Finishing the root step ends the script by itself, with no deselection involved.
    tutorials->currentTutorialScript()->scriptStep->Finish();
    Frame();
    EXPECT_EQ(Completed(), std::vector<int>{70008});
    EXPECT_EQ(hints->currentHandler, nullptr) << "its completion ended the hint";
    // One state item shows that the completion was recorded once and that stopping the handler did
    // not add another.
    EXPECT_EQ(world.live().GetItemCount(*stateDescription), 1);
}

TEST_F(HintTest, TheOrdersHintEndsWithTheOrderThatNeedsTheItemsFamilyOnly) {
    auto* manager = engine::GameObject::Create("Orders")->AddComponent<OrderManager>();
    const auto orderB = Order(TestBoardContent::B(3));
    const auto orderA = Order(TestBoardContent::A(4));
    // The order asking for family B comes first on purpose, so taking simply the first order of
    // the list would fail the test.
    manager->orders = {orderB, orderA};
    world.locator.Register(manager);
    OpenWithHints({&orders});
    // An A1 belongs to the right family but not to the filter, so family alone does not set off
    // the hint.
    Place(3, 0, TestBoardContent::A(1));
    EXPECT_FALSE(HintRuns()) << "the filter names an A3";
    // Replaces the A1 in the same slot; the change now matches, and the search passes over the B3
    // order to the one asking for A4.
    Place(3, 0, TestBoardContent::A(3));
    ASSERT_TRUE(HintRuns());
    Frame();
    auto* hint = dynamic_cast<CheckingOrdersHintHandler*>(hints->currentHandler.get());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->hint->orderItem, orderA) << "the first order asking for family A";
    // The uid differs from that of the hint's order, so the handler ignores it.
    Complete(orderB);
    EXPECT_TRUE(HintRuns()) << "another order's completion";
    // The matching uid raises Completed; the manager then stops the handler, which interrupts the
    // tutorial, and that counts as completing it.
    Complete(orderA);
    Frame();
    EXPECT_FALSE(HintRuns());
    EXPECT_EQ(Completed(), std::vector<int>{70008});
    // The fixture's locator outlives this test body, so the order manager is taken out of it again
    // here.
    world.locator.Unregister(manager);
}

TEST_F(HintTest, AnOrdersHintWithoutAnOrderEndsOnlyWhenTheBoardIsLeft) {
    auto* manager = engine::GameObject::Create("Orders")->AddComponent<OrderManager>();
    const auto orderB = Order(TestBoardContent::B(3));
    manager->orders = {orderB};
    world.locator.Register(manager);
    OpenWithHints({&orders});
    // The only order asks for family B, so the search returns null and the hint starts without an
    // order.
    Place(3, 0, TestBoardContent::A(3));
    ASSERT_TRUE(HintRuns());
    auto* hint = dynamic_cast<CheckingOrdersHintHandler*>(hints->currentHandler.get());
    EXPECT_EQ(hint->hint->orderItem, nullptr);
    // Even the only order on the list leaves the hint running, because there is no order in the
    // hint to compare it with.
    Complete(orderB);
    EXPECT_TRUE(HintRuns());
    // Leaving the board clears the triggers and stops the handler, and the tutorial is interrupted
    // and recorded as completed.
    Close();
    Frame();
    EXPECT_FALSE(HintRuns()) << "leaving the board stopped the hint";
    EXPECT_EQ(Completed(), std::vector<int>{70008});
    world.locator.Unregister(manager);
}

TEST_F(HintTest, AHintTutorialBesideAQueuedOneCompletesOnItsOwn) {
    OpenWithHints({&oven});
    // Starts the other tutorial by the usual way, through the action queue, so that two can run
    // side by side.
    ASSERT_TRUE(tutorials->TryTriggerTutorial(*context));
    queue.Update();
    Frame();
    ASSERT_TRUE(tutorials->IsRunning(queuedTutorial));
    // Taken now, while the queued tutorial is the only one running, so it surely is that
    // tutorial's root step.
    ScriptStep* queuedRoot = tutorials->currentTutorialScript()->scriptStep.Get();
    Tap(2, 0);
    ASSERT_TRUE(HintRuns());
    // Deselecting the oven interrupts the hint's tutorial and must leave the queued one alone.
    Tap(0, 0);
    Frame();
    EXPECT_EQ(Completed(), std::vector<int>{70008}) << "only the hint's tutorial";
    EXPECT_TRUE(tutorials->IsRunning(queuedTutorial));
    EXPECT_NE(dynamic_cast<TutorialGameAction*>(queue.currentGameAction().get()), nullptr)
        << "the queue still waits";
    // Ends the queued tutorial last, so its id follows the hint's in the list and only now does
    // the queue let go of its action.
    queuedRoot->Finish();
    Frame();
    EXPECT_EQ(Completed(), (std::vector<int>{70008, 70001}));
    EXPECT_EQ(queue.currentGameAction(), nullptr) << "released once";
}

}  // namespace
