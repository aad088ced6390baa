// Game action queue: one action at a time, ends inside Start, enqueues during
// a run, the added event, the type lookups, Reset and failing starts.
#include "shell/actions/GameActionQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/util/Exceptions.h"

namespace {

using Trace = std::vector<std::string>;

// Notes "<name>.Start" and runs an optional step inside Start; End() raises the end.
class TestAction : public IGameAction {
  public:
    // The trace is held by reference and shared by all actions of a test, so it records the order
    // of starts across them and must outlive them.
    TestAction(std::string name, Trace& trace) : name(std::move(name)), trace_(trace) {}
    void Start(Halvorn::IServiceLocator& serviceLocator) override {
        trace_.push_back(name + ".Start");
        startedWith = &serviceLocator;
        if (onStart)
            onStart(*this);
    }
    // Raises the end from outside Start, as an action that takes several frames would.
    void End() { EndEvent(*this); }

    std::string name;
    std::function<void(TestAction&)> onStart;
    Halvorn::IServiceLocator* startedWith = nullptr;

  private:
    Trace& trace_;
};

// Behaves like its base but has its own type, which gives the lookups by type something to tell
// apart.
class OtherAction : public TestAction {
  public:
    using TestAction::TestAction;
};

class GameActionQueueTest : public ::testing::Test {
  protected:
    std::shared_ptr<TestAction> Make(const std::string& name) {
        return std::make_shared<TestAction>(name, trace);
    }
    std::shared_ptr<TestAction> MakeEndingInStart(const std::string& name) {
        auto action = Make(name);
        // The action comes in as a parameter; capturing its shared pointer in its own `onStart`
        // would make a cycle and it would never be freed.
        action->onStart = [](TestAction& self) { self.End(); };
        return action;
    }

    // Members are destroyed in reverse order, so the queue goes first, while the locator it points
    // to and the trace its actions write to still exist.
    Trace trace;
    Halvorn::ServiceLocator locator;
    GameActionQueue queue{locator};
};

TEST_F(GameActionQueueTest, AnEmptyQueueDoesNothing) {
    queue.Update();
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_TRUE(trace.empty());
}

TEST_F(GameActionQueueTest, ActionsThatEndInsideStartAllRunInOneUpdateInQueueOrder) {
    for (const char* name : {"A", "B", "C"}) queue.EnqueueGameAction(MakeEndingInStart(name));
    // Each end empties the slot before Start returns, so the loop in Update goes round three
    // times: A, B, then C.
    queue.Update();
    EXPECT_EQ(trace, (Trace{"A.Start", "B.Start", "C.Start"}));
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_TRUE(queue.gameActions().empty());
}

TEST_F(GameActionQueueTest, OneActionRunsAtATimeAndTheNextStartsAtTheUpdateAfterItsEnd) {
    auto a = Make("A");
    queue.EnqueueGameAction(a);
    queue.EnqueueGameAction(Make("B"));
    queue.Update();
    // The second Update finds A still in the slot and must not start B.
    queue.Update();
    EXPECT_EQ(trace, Trace{"A.Start"});
    EXPECT_EQ(a->startedWith, &locator) << "started with the queue's locator";
    a->End();
    EXPECT_EQ(queue.currentGameAction(), nullptr) << "the end frees the slot at once";
    EXPECT_EQ(trace, Trace{"A.Start"}) << "the next one waits for the next Update";
    queue.Update();
    EXPECT_EQ(trace, (Trace{"A.Start", "B.Start"}));
}

TEST_F(GameActionQueueTest, ActionsEnqueuedInsideStartWaitAndOneAtTheFrontRunsRightAfter) {
    auto a = Make("A");
    queue.EnqueueGameAction(a);
    queue.EnqueueGameAction(Make("older"));
    // Runs while A holds the slot. The waiting list goes from "older" to "front", "older", "back".
    a->onStart = [this](TestAction&) {
        queue.EnqueueGameAction(MakeEndingInStart("back"));
        queue.EnqueueGameActionAtFront(MakeEndingInStart("front"));
    };
    queue.Update();
    EXPECT_EQ(trace, Trace{"A.Start"});
    EXPECT_EQ(queue.currentGameAction(), a);
    a->End();
    // "front" starts and ends, which frees the slot for "older" in the same Update. "older" keeps
    // the slot, so "back" is the one action left waiting.
    queue.Update();
    EXPECT_EQ(trace, (Trace{"A.Start", "front.Start", "older.Start"}))
        << "front, then the older waiting action, which does not end";
    ASSERT_EQ(queue.gameActions().size(), 1u);
}

TEST_F(GameActionQueueTest, GameActionAddedRunsInsideTheEnqueueAndMayTakeTheActionOutAgain) {
    std::vector<IGameAction*> added;
    queue.GameActionAdded.Add([&](const std::shared_ptr<IGameAction>& action) {
        added.push_back(action.get());
        // Removes the action while EnqueueGameAction is still raising the event, so the queue must
        // not rely on it being in the list afterwards.
        queue.RemoveGameAction(*action);
    });
    auto a = Make("A");
    queue.EnqueueGameAction(a);
    EXPECT_EQ(added, std::vector<IGameAction*>{a.get()});
    EXPECT_TRUE(queue.gameActions().empty());
    queue.Update();
    EXPECT_TRUE(trace.empty()) << "the removed action never starts";
}

TEST_F(GameActionQueueTest, HasGameActionAsksTheCurrentActionEvenWhenThereIsNone) {
    std::vector<const IGameAction*> asked;
    // Accepting null ends the search at the empty slot, which is why exactly one question is
    // recorded.
    EXPECT_TRUE(queue.HasGameAction([&](const IGameAction* action) {
        asked.push_back(action);
        return action == nullptr;
    })) << "the predicate sees the empty slot";
    EXPECT_EQ(asked, std::vector<const IGameAction*>{nullptr});
    // The lookup by type must treat the empty slot as no match instead of reading through the null
    // pointer.
    EXPECT_FALSE(queue.HasGameAction<TestAction>());

    auto other = std::make_shared<OtherAction>("other", trace);
    queue.EnqueueGameAction(other);
    EXPECT_TRUE(queue.HasGameAction<OtherAction>()) << "a waiting one counts";
    // Moves the action from the waiting list into the slot, where HasGameAction looks and
    // FindQueuedGameAction does not.
    queue.Update();
    EXPECT_TRUE(queue.HasGameAction<OtherAction>()) << "the running one counts though none waits";
    EXPECT_EQ(queue.FindQueuedGameAction<OtherAction>(), nullptr) << "Find searches only the waiting ones";

    auto waiting = std::make_shared<OtherAction>("waiting", trace);
    queue.EnqueueGameAction(Make("plain"));
    queue.EnqueueGameAction(waiting);
    EXPECT_EQ(queue.FindQueuedGameAction<OtherAction>(), waiting);
    // Both waiting actions are of type TestAction, as OtherAction derives from it, so the order in
    // the queue decides.
    EXPECT_EQ(queue.FindQueuedGameAction<TestAction>()->name, "plain") << "the first waiting match";
}

TEST_F(GameActionQueueTest, MoveQueuedGameActionAtFrontRaisesAddedAgainOrNothingWhenNoneWaits) {
    int addedCount = 0;
    queue.GameActionAdded.Add([&](const std::shared_ptr<IGameAction>&) { ++addedCount; });
    auto running = std::make_shared<OtherAction>("running", trace);
    queue.EnqueueGameAction(running);
    queue.Update();
    queue.EnqueueGameAction(Make("plain"));
    // Cleared so that only the events raised by the move are counted, not those of the enqueues
    // that set it up.
    addedCount = 0;
    queue.MoveQueuedGameActionAtFront<OtherAction>();
    EXPECT_EQ(addedCount, 0) << "the running one is not waiting";
    ASSERT_EQ(queue.gameActions().size(), 1u);

    auto other = std::make_shared<OtherAction>("other", trace);
    queue.EnqueueGameAction(other);
    addedCount = 0;
    // The waiting order changes from "plain", "other" to "other", "plain". The move enqueues the
    // action again, hence the one added event.
    queue.MoveQueuedGameActionAtFront<OtherAction>();
    EXPECT_EQ(addedCount, 1);
    ASSERT_EQ(queue.gameActions().size(), 2u);
    EXPECT_EQ(queue.gameActions().front(), other);
}

TEST_F(GameActionQueueTest, ResetForgetsTheRunningActionAndItsLateEndChangesNothing) {
    auto a = Make("A");
    queue.EnqueueGameAction(a);
    queue.EnqueueGameAction(Make("dropped"));
    queue.Update();
    // Empties the slot and the waiting list, but leaves the queue subscribed to A's end.
    queue.Reset();
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_TRUE(queue.gameActions().empty());
    EXPECT_EQ(a->EndEvent.Count(), 1u) << "the forgotten action is not stopped and still heard";

    auto b = Make("B");
    queue.EnqueueGameAction(b);
    queue.Update();
    // B holds the slot when A's end arrives, so the handler compares the two actions and leaves B
    // running.
    a->End();
    EXPECT_EQ(queue.currentGameAction(), b) << "a late end does not free another action's slot";
    EXPECT_EQ(a->EndEvent.Count(), 0u) << "it only unsubscribes";
    // Repeated ends reach no handler of the queue, since the first one unsubscribed it. The same
    // goes for B's second end below.
    a->End();
    b->End();
    b->End();
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_EQ(trace, (Trace{"A.Start", "B.Start"}));
}

TEST_F(GameActionQueueTest, AnActionWhoseStartThrowsIsLoggedAndEndedAndTheQueueGoesOn) {
    auto failing = Make("failing");
    failing->onStart = [](TestAction&) { throw std::runtime_error("no scene to load"); };
    queue.EnqueueGameAction(failing);
    queue.EnqueueGameAction(MakeEndingInStart("next"));
    // Keeps the expected error off the test output; the capture still receives it.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    // One Update covers both actions: the failed start frees the slot and the loop carries on with
    // "next".
    queue.Update();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(trace, (Trace{"failing.Start", "next.Start"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "no scene to load"));
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    EXPECT_EQ(failing->EndEvent.Count(), 0u) << "the queue stopped listening to it";
}

TEST_F(GameActionQueueTest, NullIsRefusedNamingTheAction) {
    // Caught by hand because the parameter name has to be checked as well as the exception's type.
    try {
        queue.EnqueueGameAction(nullptr);
        FAIL();
    } catch (const Halvorn::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "gameAction");
    }
    EXPECT_THROW(queue.EnqueueGameActionAtFront(nullptr), Halvorn::ArgumentNullException);
}

// The queue may hold the only reference to an action that ends on its own
// later, or outlive the queue; neither may touch freed memory.
TEST(GameActionQueueLifetimeTest, AnActionHeldOnlyByTheQueueEndsSafelyAndAQueueGoneFirstLeavesNoHandler) {
    Trace trace;
    engine::Event<> finish;
    // Ends when an outside event fires and holds no reference to itself, so its lifetime rests
    // entirely with the queue.
    class SelfEnding : public IGameAction {
      public:
        explicit SelfEnding(engine::Event<>& finish) : finish_(finish) {}
        // The handler captures a bare `this`, so it must be gone before the action is.
        ~SelfEnding() override { finish_.Remove(subscription_); }
        void Start(Halvorn::IServiceLocator&) override {
            subscription_ = finish_.Add([this] { EndEvent(*this); });
        }

      private:
        engine::Event<>& finish_;
        engine::Event<>::Id subscription_ = 0;
    };
    Halvorn::ServiceLocator locator;
    std::weak_ptr<IGameAction> weak;
    {
        GameActionQueue queue(locator);
        auto action = std::make_shared<SelfEnding>(finish);
        weak = action;
        // The local pointer is moved in, which leaves the queue as the only owner.
        queue.EnqueueGameAction(std::move(action));
        queue.Update();
        // The action raises its end from inside its own handler here. Were the queue to release it
        // at once, it would be destroyed while that code is still running.
        finish();
        EXPECT_EQ(queue.currentGameAction(), nullptr);
        // Starts nothing; it clears the retired actions, and the last reference goes with them.
        queue.Update();
        EXPECT_TRUE(weak.expired()) << "released once the next frame began";
    }
    auto survivor = std::make_shared<TestAction>("survivor", trace);
    {
        GameActionQueue queue(locator);
        queue.EnqueueGameAction(survivor);
        queue.Update();
        // After Reset the queue no longer holds the action in its slot, so its destructor can find
        // the handler only through the list of subscriptions.
        queue.Reset();
    }
    EXPECT_EQ(survivor->EndEvent.Count(), 0u);
    // Would call into the destroyed queue if a handler had been left behind.
    survivor->End();
}

}  // namespace
