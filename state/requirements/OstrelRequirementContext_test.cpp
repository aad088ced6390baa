#include "state/requirements/OstrelRequirementContext.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "foundation/descriptions/game/DescriptionDatabase.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/ServiceNotFoundException.h"
#include "state/context/IAreaItem.h"
#include "state/context/IBoardItem.h"
#include "state/context/testing/ContextStandIns.h"
#include "state/requirements/HomeViewIsRequiredRequirement.h"
#include "state/requirements/ItemCountRequirement.h"
#include "state/requirements/ServiceRegisteredRequirement.h"
#include "state/requirements/TutorialCompletedRequirement.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUser.h"

namespace {

// Test kinds of the board and area items that other subsystems will define.
class TestBoardItem : public BaseItem, public IBoardItem {
  public:
    using BaseItem::BaseItem;
    // Tests fill this directly, and the context reads it through the IBoardItem interface.
    std::vector<int> orders;
    const std::vector<int>& completedUniqueOrders() const override { return orders; }
};
class TestBoardDescription : public ItemDescription {
  public:
    // Items made from this description carry IBoardItem, the interface by which IsOrderComplete
    // picks boards out of the user's items.
    std::shared_ptr<BaseItem> CreateItem() const override { return std::make_shared<TestBoardItem>(this); }
};

class TestTask : public IMetaTask {
  public:
    bool complete = false;
    bool IsComplete() const override { return complete; }
};
class TestAreaItem : public BaseItem, public IAreaItem {
  public:
    using BaseItem::BaseItem;
    bool complete = false;
    std::map<int, TestTask> tasks;  // created tasks by id
    bool IsComplete() const override { return complete; }
    // Null means that the task has not been created in this area, even if the description's tree
    // lists it.
    const IMetaTask* FindTask(int taskId) const override {
        auto it = tasks.find(taskId);
        return it == tasks.end() ? nullptr : &it->second;
    }
};
class TestAreaDescription : public ItemDescription, public IAreaItemDescription {
  public:
    // Kept apart from the item's created tasks on purpose: the tree decides which area is asked,
    // and the item then decides whether there is a task to return. A test can fill one without the
    // other.
    std::set<int> taskTree;
    bool HasTask(int taskId) const override { return taskTree.count(taskId) != 0; }
    std::shared_ptr<BaseItem> CreateItem() const override { return std::make_shared<TestAreaItem>(this); }
};

// Only this view implements IHomeView, so a query for the home view has to pass over OtherView.
class TestHomeView : public engine::Object, public IHomeView {};
class OtherView : public engine::Object {};

class OstrelRequirementContextTest : public ::testing::Test {
  protected:
    OstrelRequirementContextTest() {
        // All three services must be registered before the context is built, because its
        // constructor fetches them at once.
        locator.Register(&descriptions);
        locator.Register(&views);
        locator.Register(&tutorials);
        context = std::make_unique<OstrelRequirementContext>(locator);
        // Building the user with the context also binds it; no test calls SetUser.
        user = std::make_unique<LocalUser>(&descriptions, nullptr, context.get());
        coins = &descriptions.AddStackable(10031, "Coins", 0, true);
        reed = &descriptions.AddItem(30101, "Reed");
    }

    template <class T>
    T& AddDescription(int id) {
        // The description gets its id before it is added, so the database receives it complete.
        auto description = std::make_shared<T>();
        description->id = id;
        return descriptions.Add(description);
    }

    TestItemDescriptions descriptions;
    StandInViewManager views;
    StandInTutorialManager tutorials;
    Halvorn::ServiceLocator locator;
    std::unique_ptr<OstrelRequirementContext> context;
    std::unique_ptr<LocalUser> user;
    ItemDescription* coins;
    ItemDescription* reed;
};

TEST_F(OstrelRequirementContextTest, ConstructionNeedsItsServices) {
    Halvorn::ServiceLocator empty;
    EXPECT_THROW(OstrelRequirementContext{empty}, Halvorn::ServiceNotFoundException);
    empty.Register(&descriptions);
    empty.Register(&views);
    // Two of the three services are still not enough; the tutorial manager is missing.
    EXPECT_THROW(OstrelRequirementContext{empty}, Halvorn::ServiceNotFoundException);
    empty.Register(&tutorials);
    OstrelRequirementContext built(empty);
    EXPECT_EQ(built.descriptionDatabase, &descriptions);
    // Construction alone binds no user.
    EXPECT_EQ(built.localUser, nullptr);
}

TEST_F(OstrelRequirementContextTest, TheUserBindsItselfAndItemsAreCounted) {
    EXPECT_EQ(context->localUser, user.get());
    user->AddItem(*coins, 10, false);
    user->AddItem(*reed, 3, false);
    ItemCountRequirement enough;
    enough.itemDescription = coins;
    enough.comparison = ComparisonType::GreaterThanOrEqualTo;
    // With exactly 10 coins owned, 10 >= 10 holds and 10 > 10 does not.
    enough.count = 10;
    EXPECT_TRUE(enough.IsSatisfied(*context));
    enough.comparison = ComparisonType::GreaterThan;
    EXPECT_FALSE(enough.IsSatisfied(*context));
    // A description that is not stackable counts its held items.
    ItemCountRequirement reeds;
    reeds.itemDescription = reed;
    // The comparison is left at its default, EqualTo, so this asks for exactly 3.
    reeds.count = 3;
    EXPECT_TRUE(reeds.IsSatisfied(*context));
}

TEST_F(OstrelRequirementContextTest, QuestionsAboutThePlayerNeedABoundUser) {
    // A second context on the same locator stays without a user, since the fixture's user bound
    // itself to the other one.
    OstrelRequirementContext unbound(locator);
    EXPECT_THROW(unbound.GetItemCount(coins), Halvorn::InvalidOperationException);
    EXPECT_THROW(unbound.IsAreaUnlocked(1), Halvorn::InvalidOperationException);
    // No display is registered either, so the answer is false, without an exception.
    EXPECT_FALSE(unbound.IsBoardReady(nullptr));  // not a question about the player
}

TEST_F(OstrelRequirementContextTest, OrdersCompletedOnAnyBoard) {
    auto& boardA = AddDescription<TestBoardDescription>(89999);
    auto& boardB = AddDescription<TestBoardDescription>(89001);
    auto a = std::dynamic_pointer_cast<TestBoardItem>(user->CreateItem(boardA));
    auto b = std::dynamic_pointer_cast<TestBoardItem>(user->CreateItem(boardB));
    a->orders = {50001};
    // 50003 is the second entry of the second board, so finding it takes a search past the first
    // board and past the first entry.
    b->orders = {50002, 50003};
    EXPECT_TRUE(context->IsOrderComplete(50001));
    EXPECT_TRUE(context->IsOrderComplete(50003));
    EXPECT_FALSE(context->IsOrderComplete(50004));
}

TEST_F(OstrelRequirementContextTest, TasksAreFoundInTheFirstAreaWhoseTreeHoldsThem) {
    auto& first = AddDescription<TestAreaDescription>(60111);
    auto& second = AddDescription<TestAreaDescription>(60112);
    // 62112 is in both trees, which makes the order in which the areas are created below matter:
    // the first one held is the one asked.
    first.taskTree = {62111, 62112};
    second.taskTree = {62112, 62121};
    auto areaOne = std::dynamic_pointer_cast<TestAreaItem>(user->CreateItem(first));
    auto areaTwo = std::dynamic_pointer_cast<TestAreaItem>(user->CreateItem(second));
    areaOne->tasks[62111].complete = false;
    areaTwo->tasks[62112].complete = false;  // only the first area counts for 62112
    areaTwo->tasks[62121].complete = true;
    // Active and complete are both listed because they can both be false: 62112 and 69999 yield no
    // task, so neither question holds.
    struct Case {
        int task;
        bool active;
        bool complete;
    } cases[] = {
        {62111, true, false},
        {62112, false, false},  // in the first area's tree, not created there yet
        {62121, false, true},
        {69999, false, false},  // no area holds it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        EXPECT_EQ(context->IsTaskActive(c.task), c.active);
        EXPECT_EQ(context->IsTaskComplete(c.task), c.complete);
    }
}

TEST_F(OstrelRequirementContextTest, AreasUnlockedAndCompleted) {
    auto& areaDescription = AddDescription<TestAreaDescription>(60111);
    // The description is in the database already, but the area is not unlocked until the user
    // holds its item.
    EXPECT_FALSE(context->IsAreaUnlocked(60111));
    auto area = std::dynamic_pointer_cast<TestAreaItem>(user->CreateItem(areaDescription));
    EXPECT_TRUE(context->IsAreaUnlocked(60111));
    EXPECT_FALSE(context->IsAreaComplete(60111));
    area->complete = true;
    EXPECT_TRUE(context->IsAreaComplete(60111));
    EXPECT_FALSE(context->IsAreaUnlocked(10031));  // an item of that id that is no area
    // Now the user does hold an item with id 10031, and the answer stays false because coins are
    // no area.
    user->AddItem(*coins, 1, false);
    EXPECT_FALSE(context->IsAreaUnlocked(10031));
}

TEST_F(OstrelRequirementContextTest, ViewsAndServices) {
    TestHomeView home;
    OtherView other;
    // The other view is active and comes first, so an answer that ignored the type would wrongly
    // report the home view as shown.
    views.views = {{&other, true}, {&home, false}};
    HomeViewIsRequiredRequirement homeShown;
    homeShown.isActive = true;
    HomeViewIsRequiredRequirement homeHidden;  // the default: holds while the home view is not active
    EXPECT_FALSE(homeShown.IsSatisfied(*context));
    EXPECT_TRUE(homeHidden.IsSatisfied(*context));
    // Only the flag changes; the same requirements and context give the opposite answers on the
    // next call.
    views.views[1].second = true;
    EXPECT_TRUE(homeShown.IsSatisfied(*context));
    EXPECT_FALSE(homeHidden.IsSatisfied(*context));

    ServiceRegisteredRequirement<IBoardDisplay> boardRegistered;
    EXPECT_FALSE(boardRegistered.IsSatisfied(*context));
    StandInBoardDisplay display;
    // The context was built before this display was registered, yet it sees it, because it keeps
    // the locator and asks it each time. Unregistering below reverses the answer in the same way.
    locator.Register(&display);
    EXPECT_TRUE(boardRegistered.IsSatisfied(*context));
    locator.Unregister(&display);
    EXPECT_FALSE(boardRegistered.IsSatisfied(*context));
}

TEST_F(OstrelRequirementContextTest, TutorialsAskTheTutorialManager) {
    // A tutorial description stands in for the tutorial subsystem's class, named by id as content does.
    AddDescription<ItemDescription>(70001);
    TutorialCompletedRequirement done;
    done.tutorialDescription = DescriptionRef<Halvorn::Descriptions::IDescription>::ById(70001);
    // The empty deleter is needed because descriptions is a fixture member; the shared pointer
    // must not delete it.
    DescriptionDatabase held(std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase>(
        &descriptions, [](Halvorn::Descriptions::IDescriptionDatabase*) {}));
    EXPECT_FALSE(done.IsSatisfied(*context));
    // Completion is recorded under the tutorial's id, the same one the requirement names.
    tutorials.completed.insert(70001);
    EXPECT_TRUE(done.IsSatisfied(*context));
    TutorialCompletedRequirement none;
    // With no tutorial named, the requirement does not hold, even though one has been completed.
    EXPECT_FALSE(none.IsSatisfied(*context));
    DescriptionDatabase released(nullptr);
}

TEST_F(OstrelRequirementContextTest, BoardReadiness) {
    auto& boardA = AddDescription<TestBoardDescription>(89999);
    auto& boardB = AddDescription<TestBoardDescription>(89001);
    // Made straight from the description and not added to the user, since readiness depends on the
    // display alone. This shared pointer keeps the board alive while the display holds a raw
    // pointer to it.
    auto shownB = boardB.CreateItem();
    EXPECT_FALSE(context->IsBoardReady(nullptr));  // no display registered
    StandInBoardDisplay display;
    display.shown = shownB.get();
    locator.Register(&display);
    // The display shows 89001 throughout, so asking for 89999 fails although it is ready. The last
    // case keeps ready true to show that a missing scene object is enough to answer false.
    struct Case {
        std::string name;
        bool sceneObject, ready;
        const ItemDescription* asked;
        bool want;
    } cases[] = {
        {"not ready", true, false, nullptr, false},
        {"ready, any board", true, true, nullptr, true},
        {"ready, the board shown", true, true, &boardB, true},
        {"ready, another board", true, true, &boardA, false},
        {"scene object gone", false, true, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        display.sceneObject = c.sceneObject;
        display.ready = c.ready;
        EXPECT_EQ(context->IsBoardReady(c.asked), c.want);
    }
}

}  // namespace
