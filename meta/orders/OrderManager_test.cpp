// The orders of a shown board: filling star and regular places, which descriptions are
// offered, the board's fallback payments, completion counts and sorting, completing and
// replacing an order, and orders that come back from the save.
#include "meta/orders/OrderManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/model/BoardItemNode.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "meta/orders/OrderCommands.h"
#include "meta/orders/OrderItem.h"
#include "meta/orders/OrderNode.h"
#include "meta/orders/testing/OrderWorld.h"
#include "state/items/ItemIdConstants.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

using OrderSetup = OrderWorld::OrderSetup;
const int A1 = TestBoardContent::A(1);
const int A2 = TestBoardContent::A(2);
const int B1 = TestBoardContent::B(1);

// Splits on the star flag of each order's description, so the two kinds add up to all of
// manager.orders.
int CountOf(const OrderManager& manager, bool star) {
    return static_cast<int>(std::count_if(
        manager.orders.begin(), manager.orders.end(),
        [star](const auto& order) { return order->orderItemDescription()->isStarOrder() == star; }));
}

// Ids come out in the manager's own sequence, so a comparison checks creation or sort order as
// well as content.
std::vector<int> IdsOf(const OrderManager& manager) {
    std::vector<int> ids;
    for (const auto& order : manager.orders) ids.push_back(order->orderItemDescription()->Id());
    return ids;
}

class OrderManagerTest : public ::testing::Test {
  protected:
    // Looks the shown board up in the save record rather than the live model. Needs an open scene,
    // since the board to look for is taken from it.
    std::shared_ptr<BoardItemNode> SavedBoard() {
        return FindSavedBoardItem(w.world.save(), *w.scene->boardItem);
    }
    // The pointers lead to the records inside the save itself, so a test can change one and have
    // the next Restart() read the change.
    std::vector<std::shared_ptr<OrderNode>> SavedOrders() {
        return LocalUserNodeExtensions::FindItems<OrderNode>(w.world.save());
    }
    int Held(const ItemDescription& description) { return w.world.live().GetItemCount(description); }

    OrderWorld w;
};

// The capacities are 3 regular and 2 star with a star budget of 1. The one star order uses up the
// budget, which leaves the second star place empty, and the three regular places are all filled: 1
// + 3 = 4 saved orders.
TEST_F(OrderManagerTest, FillsEveryFreeStarPlaceWithinTheBudgetThenEveryRegularPlace) {
    w.AddOrder({.id = 50011, .star = true, .mergeables = {{A1}}});
    w.AddOrder({.id = 50015, .mergeables = {{A1}, {B1}}});
    w.AddBoard({". . .", "A1 . ."}, 3, 2, 1);
    OrderManager& manager = w.Open();
    EXPECT_EQ(CountOf(manager, true), 1) << "capacity 2, but the budget pays for one";
    EXPECT_EQ(CountOf(manager, false), 3);
    EXPECT_EQ(w.scene->boardItem->starOrderCount, 0);
    ASSERT_NE(SavedBoard(), nullptr);
    EXPECT_EQ(SavedBoard()->starOrderCount, 0);
    EXPECT_EQ(SavedOrders().size(), 4u);
    EXPECT_EQ(manager.orders.front()->orderItemDescription()->Id(), 50011) << "star places are filled first";
    EXPECT_EQ(w.world.Differences(), "");
    for (const auto& order : manager.orders) {
        // 50015 lists two candidates, but the default minimum and maximum of 1 let an order draw
        // just one of them.
        EXPECT_EQ(order->mergeables.size(), 1u);
        EXPECT_NE(order->customerDescription, nullptr) << "a random customer";
        EXPECT_EQ(order->boardItem, w.scene->boardItem);
    }
}

// Priority filters before chance does: 50015 is valid, yet it loses all 40 places to the two
// descriptions of priority 3.
TEST_F(OrderManagerTest, OnlyTheHighestPriorityAmongTheValidDescriptionsIsOffered) {
    w.AddOrder({.id = 50015, .mergeables = {{A1}}, .priority = 1});
    w.AddOrder({.id = 50016, .mergeables = {{A1}}, .priority = 3});
    w.AddOrder({.id = 50017, .mergeables = {{A1}}, .priority = 3});
    // Forty places give both equal descriptions ample chance to be drawn. With only a few, a
    // correct random pick could leave one out and fail the test.
    w.AddBoard({". ."}, 40, 0, 0);
    const std::vector<int> ids = IdsOf(w.Open());
    ASSERT_EQ(ids.size(), 40u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 50015), 0);
    EXPECT_GT(std::count(ids.begin(), ids.end(), 50016), 0);
    EXPECT_GT(std::count(ids.begin(), ids.end(), 50017), 0);
}

// 50029 wins the first place by priority 20. Being open then makes it invalid for the other three,
// which fall to the description with the next priority, 10.
TEST_F(OrderManagerTest, AUniqueDescriptionIsNeverOpenTwiceOnABoard) {
    w.AddOrder({.id = 50029, .mergeables = {{A1}}, .priority = 20, .isUnique = true});
    w.AddOrder({.id = 50015, .mergeables = {{A1}}, .priority = 10});
    w.AddBoard({". ."}, 4, 0, 0);
    const std::vector<int> ids = IdsOf(w.Open());
    EXPECT_EQ(ids, (std::vector<int>{50029, 50015, 50015, 50015}));
}

TEST_F(OrderManagerTest, ANonRepeatableOrderIsNotOfferedAgainOnAnyBoardOnceCompleted) {
    w.AddOrder({.id = 50001, .mergeables = {{A1}}, .priority = 100, .isNonRepeatable = true});
    w.AddOrder({.id = 50015, .mergeables = {{A1}}, .priority = 10});
    w.AddBoard({"A1 ."}, 1, 0, 0);
    OrderManager& manager = w.Open();
    ASSERT_EQ(IdsOf(manager), std::vector<int>{50001});
    // Completing the order is enough to get a replacement; the test makes no call to
    // TryCreateOrder itself.
    manager.orders.front()->CompleteOrder();
    EXPECT_EQ(IdsOf(manager), std::vector<int>{50015}) << "replaced by the next valid order";
    // The completed id is kept on the live board item as well as in the save, and both must agree
    // or the order would come back after a restart.
    EXPECT_EQ(w.scene->boardItem->completedUniqueOrderIds, std::vector<int>{50001});
    EXPECT_EQ(SavedBoard()->completedUniqueOrders, std::vector<int>{50001});

    // Another board that offers it too.
    BoardItemDescription& other = w.content.AddBoard({". ."}, 89001);
    other.baseRegularOrderCapacity = 2;
    other.orders = w.boardDescription->orders;
    // Open() builds the scene from boardDescription, so pointing it at the second board switches
    // boards while the player, and what they completed, stays the same.
    w.boardDescription = &other;
    EXPECT_EQ(IdsOf(w.Open()), (std::vector<int>{50015, 50015}));
    // The refusal also shows in the description's own requirement check, made with the player's
    // context and no board given.
    EXPECT_FALSE(w.world.descriptions.FindDescription<OrderItemDescription>(50001)->AreRequirementsSatisfied(
        *w.world.live().GetDefaultRequirementContext()));
}

// A payment drawn from the board's entries goes to the order and is also added to a counter on the
// board. Here the counter goes from nothing to 7 out of a limit of 100, in the live model and in
// the save.
TEST_F(OrderManagerTest, TheBoardPaysAnOrderWithoutRewardsOfItsOwnAndItsCountersAreSaved) {
    // With boardPays set, the order gets no default coin, so its own reward list is empty and the
    // board's entries are used.
    w.AddOrder({.id = 50015, .mergeables = {{A1}}, .boardPays = true});
    BoardItemDescription& board = w.AddBoard({". ."}, 1, 0, 0);
    auto entry = std::make_shared<OrderRewardDescription>();
    entry->id = 1;
    entry->limit = 100;
    entry->min = 5;
    entry->max = 16;
    entry->resourceItemDescription = w.content.coins;
    board.orderRewards.push_back(entry);
    // The candidate, then the amount in [5, 16).
    engine::ScopedRandomSource scripted(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{0, 0, 0, 7, 0}));
    OrderManager& manager = w.Open();
    ASSERT_EQ(manager.orders.size(), 1u);
    ASSERT_EQ(manager.orders[0]->rewards.size(), 1u);
    EXPECT_EQ(manager.orders[0]->rewards[0]->count, 7);
    EXPECT_EQ(manager.orders[0]->rewards[0]->itemDescription, w.content.coins);
    ASSERT_EQ(w.scene->boardItem->orderRewards.size(), 1u);
    EXPECT_EQ(w.scene->boardItem->orderRewards[0]->count, 7);
    ASSERT_EQ(SavedBoard()->orderRewardNodes.size(), 1u);
    EXPECT_EQ(SavedBoard()->orderRewardNodes[0]->count, 7) << "the limit holds across restarts";
}

// The amount is drawn from min up to, but not including, the smaller of max and what is left of
// the limit. An entry pays only if that range holds a number. With limit 20, min 5 and 14 paid, 6
// are left and the amount must be 5; with 15 paid, 5 are left and the range is empty.
TEST_F(OrderManagerTest, ABoardPaymentEntryIsACandidateOnlyWhileItHasRoomAboveItsMinimum) {
    struct {
        const char* what;
        int limit, min, max, paid;
        bool pays;
    } cases[] = {
        {"fresh", 100, 5, 16, 0, true},
        {"room left under the limit", 20, 5, 16, 14, true},
        {"the limit left is the minimum", 20, 5, 16, 15, false},
        {"exhausted", 20, 5, 16, 20, false},
        {"past its limit", 20, 5, 16, 30, false},
        {"max not above min", 100, 5, 5, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own world, so counters and descriptions don't carry over from one
        // case to the next.
        OrderWorld world;
        world.AddOrder({.id = 50015, .mergeables = {{A1}}, .boardPays = true});
        BoardItemDescription& board = world.AddBoard({". ."}, 1, 0, 0);
        auto entry = std::make_shared<OrderRewardDescription>();
        entry->id = 1;
        entry->limit = c.limit;
        entry->min = c.min;
        entry->max = c.max;
        entry->resourceItemDescription = world.content.coins;
        board.orderRewards.push_back(entry);
        // The board item is made straight from the description, without a scene or a manager, so
        // CreateReward is the only thing that can move the counter.
        BoardItem item(&board);
        auto counter = std::make_shared<OrderRewardNode>();
        // The counter belongs to the entry with the same id. A different id here would leave the
        // entry looking unpaid.
        counter->id = 1;
        counter->count = c.paid;
        item.orderRewards.push_back(counter);
        OrderItem order(
            world.boardDescription->orders.empty()
                ? nullptr
                : dynamic_cast<const OrderItemDescription*>(world.boardDescription->orders[0].get()));
        // The console switch is static and would stay off for later tests, so it is turned on
        // again right after the call.
        engine::Log::SetConsoleEnabled(false);
        order.CreateReward(item);
        engine::Log::SetConsoleEnabled(true);
        EXPECT_EQ(order.rewards.size(), c.pays ? 1u : 0u);
        if (c.pays) {
            // In the second case this is min(16, 20 - 14) = 6, which leaves 5 as the only amount
            // allowed; in the first it is min(16, 100) = 16.
            const int upper = std::min(c.max, c.limit - c.paid);
            EXPECT_GE(order.rewards[0]->count, c.min);
            EXPECT_LT(order.rewards[0]->count, upper) << "the upper bound is exclusive";
            // The item holds the same counter object, so the amount added inside CreateReward is
            // visible through this pointer.
            EXPECT_EQ(counter->count, c.paid + order.rewards[0]->count);
        } else {
            EXPECT_EQ(counter->count, c.paid);
        }
    }
}

// A candidate of weight 0 can't be drawn. 50012 wants two or three items but has one drawable
// candidate, so it settles for one. The other two have nothing to ask for: 50013 allows no items,
// and 50014 has only a weight of 0.
TEST_F(OrderManagerTest, AnOrderAsksForAtMostTheCandidatesItCanDrawAndABrokenOneIsNeverOffered) {
    w.AddOrder(
        {.id = 50012, .mergeables = {{A1}, {B1, 0}}, .minMergeables = 2, .maxMergeables = 3, .priority = 5});
    // Both broken descriptions have priority 9 against 5, so they would take the places if they
    // counted as valid.
    w.AddOrder({.id = 50013, .mergeables = {{A1}}, .minMergeables = 0, .maxMergeables = 0, .priority = 9});
    w.AddOrder({.id = 50014, .mergeables = {{B1, 0}}, .priority = 9});
    w.AddBoard({". ."}, 2, 0, 0);
    engine::Log::SetConsoleEnabled(false);
    OrderManager& manager = w.Open();
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(IdsOf(manager), (std::vector<int>{50012, 50012}));
    for (const auto& order : manager.orders) {
        ASSERT_EQ(order->mergeables.size(), 1u) << "one candidate can be drawn";
        EXPECT_EQ(order->mergeables[0]->itemDescription()->Id(), A1);
    }
    EXPECT_NE(w.world.descriptions.FindDescription<OrderItemDescription>(50013)->Problem(), "");
    EXPECT_NE(w.world.descriptions.FindDescription<OrderItemDescription>(50014)->Problem(), "");
}

// Completion is what the board holds against what is asked: two A1 for one gives 2.0, one B1 gives
// 1.0 and no A2 gives 0.0. The orders are created from lowest to highest, so a sort by falling
// completion has to reverse them.
TEST_F(OrderManagerTest, CompletionCountsEveryMatchingItemAndSortsOnlyOnSlotChanges) {
    // The board holds two A1 and one B1; three orders open one after another.
    w.AddOrder({.id = 50017, .mergeables = {{A2}}, .isUnique = true});
    w.AddBoard({"A1 A1 B1", ". . ."}, 3, 0, 0);
    OrderManager& open = w.Open();
    ASSERT_EQ(IdsOf(open), std::vector<int>{50017});
    // Offering one unique description at a time fixes the creation order. Each TryCreateOrder()
    // adds a single order, though the board has three regular places, because the description
    // stops being valid once it is open.
    open.regularOrderItemDescriptions = {&w.AddOrder({.id = 50016, .mergeables = {{B1}}, .isUnique = true})};
    open.TryCreateOrder();
    open.regularOrderItemDescriptions = {&w.AddOrder({.id = 50015, .mergeables = {{A1}}, .isUnique = true})};
    open.TryCreateOrder();
    ASSERT_EQ(IdsOf(open), (std::vector<int>{50017, 50016, 50015})) << "creation does not re-sort";
    EXPECT_FLOAT_EQ(open.orders[2]->completion, 2.0f) << "not capped at 1";
    EXPECT_FLOAT_EQ(open.orders[1]->completion, 1.0f);
    EXPECT_FLOAT_EQ(open.orders[0]->completion, 0.0f);

    std::vector<int> indexes;
    // Records each index the A1 order is told about. It moves from 2 straight to 0, so exactly one
    // event is expected.
    open.orders[2]->IndexUpdatedEvent.Add([&](int index) { indexes.push_back(index); });
    // Any slot change re-sorts: a new item in an empty slot.
    w.scene->Command<CreateSlotItemCommand>().Run(&w.scene->slot(0, 1), TestBoardContent::B(3), nullptr,
                                                  nullptr);
    // The new item is none of the three asked for, so the sort must follow from the slot change
    // itself.
    EXPECT_EQ(IdsOf(open), (std::vector<int>{50015, 50016, 50017}));
    EXPECT_EQ(indexes, std::vector<int>{0});
    EXPECT_EQ(open.orders[1]->index, 1);
}

// The three orders share a description and ask for the same item, so their completions are equal
// and a sort must leave them where they are.
TEST_F(OrderManagerTest, EqualCompletionsKeepTheirOrder) {
    w.AddOrder({.id = 50015, .mergeables = {{A1}}});
    w.AddBoard({"A1 . .", ". . ."}, 3, 0, 0);
    OrderManager& manager = w.Open();
    ASSERT_EQ(manager.orders.size(), 3u);
    // Keeps the pointers instead of the ids: all three ids are 50015, and a swap would go
    // unnoticed.
    const std::vector<std::shared_ptr<OrderItem>> before = manager.orders;
    w.scene->Command<CreateSlotItemCommand>().Run(&w.scene->slot(1, 1), B1, nullptr, nullptr);
    EXPECT_EQ(manager.orders, before);
}

// Both star orders can be met from the board, so the test holds whichever is picked. The star
// budget goes from 3 to 2 when the first opens and to 1 when its replacement does.
TEST_F(OrderManagerTest, AHandedInOrderPaysOnceOnBothModelsAndIsReplaced) {
    w.AddOrder({.id = 50011, .star = true, .mergeables = {{A1}}, .rewards = {{OrderWorld::kExperience, 5}}});
    w.AddOrder({.id = 50012, .star = true, .mergeables = {{B1}}});
    w.AddBoard({"A1 B1", ". ."}, 0, 1, 3);
    // A fixed seed makes the random picks the same on every run.
    engine::ScopedRandomSource seeded(std::make_shared<engine::SeededRandom>(5));
    OrderManager& manager = w.Open();
    ASSERT_EQ(manager.orders.size(), 1u);
    // A copy of the pointer keeps the order alive after the manager drops it, which makes the
    // later comparison with the replacement sound.
    const std::shared_ptr<OrderItem> order = manager.orders[0];
    ASSERT_TRUE(order->IsSatisfied());
    // The items are taken off the board by separate commands before the order is completed.
    for (Slot* slot : order->GetSlotsToRemove())
        w.scene->Command<DestroySlotItemCommand>().Run(slot, nullptr, nullptr);
    EXPECT_EQ(w.tutorialTriggers(), 0);
    order->CompleteOrder();
    EXPECT_EQ(w.tutorialTriggers(), 1) << "a completed order asks for a tutorial";
    // Either order pays exactly one star, which the setup puts in front of its other rewards.
    EXPECT_EQ(Held(*w.stars), 1);
    EXPECT_EQ(w.world.Differences(), "") << "the same rewards on the save record";
    ASSERT_EQ(manager.orders.size(), 1u);
    EXPECT_NE(manager.orders[0], order) << "a replacement";
    EXPECT_EQ(w.scene->boardItem->starOrderCount, 1);
    ASSERT_EQ(SavedOrders().size(), 1u) << "the handed-in order's record is gone";
    EXPECT_EQ(SavedOrders()[0]->uid, manager.orders[0]->uid());
    EXPECT_EQ(w.scene->Disagreements(), "");
}

// The customer and the drawn items are part of the save record and must come back unchanged. The
// rewards are not, so they start empty.
TEST_F(OrderManagerTest, ARestartKeepsOpenOrdersAndCustomersAndRollsTheirRewardsAgain) {
    w.AddOrder({.id = 50015,
                .mergeables = {{A1}, {B1}},
                .minMergeables = 2,
                .maxMergeables = 2,
                .rewards = {{TestBoardContent::kCoins, 5}}});
    w.AddBoard({". ."}, 2, 0, 0);
    OrderManager& manager = w.Open();
    // Plain ids are copied out because Restart() destroys the manager and its orders along with
    // the screen.
    std::vector<std::pair<int, int>> before;
    for (const auto& order : manager.orders)
        before.emplace_back(order->customerDescription->Id(), order->mergeables[0]->itemDescription()->Id());
    w.Restart();
    OrderManager& again = w.Open();
    ASSERT_EQ(again.orders.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(again.orders[i]->customerDescription->Id(), before[i].first);
        EXPECT_EQ(again.orders[i]->mergeables[0]->itemDescription()->Id(), before[i].second);
        EXPECT_TRUE(again.orders[i]->rewards.empty()) << "rolled again when the card is set up";
        // Stands in for the card's set-up, since no card template is used here.
        again.orders[i]->CreateReward(*again.orders[i]->boardItem);
        EXPECT_EQ(again.orders[i]->rewards.size(), 1u);
    }
}

TEST_F(OrderManagerTest, AnOrderSavedOnABoardThePlayerNoLongerHoldsComesBackOnTheMainBoard) {
    w.AddOrder({.id = 50015, .mergeables = {{A1}}});
    w.AddBoard({". ."}, 1, 0, 0);
    w.Open();
    ASSERT_EQ(SavedOrders().size(), 1u);
    // The player holds no board with this id. The record has to be changed before Restart(), which
    // builds the new player from it.
    SavedOrders()[0]->boardId = 12345;
    w.Restart();
    OrderManager& again = w.Open();
    // The board has one regular place, and the restored order already fills it.
    ASSERT_EQ(again.orders.size(), 1u) << "still one: the saved order, not a new one";
    EXPECT_EQ(again.orders[0]->boardItem->itemDescription()->Id(), ItemIdConstants::MAIN_BOARD_ID);
}

// Each case spoils one thing and leaves the other valid: B1 is not among the order's candidates,
// and 59999 is not one of the two known customers.
TEST_F(OrderManagerTest, AStaleSavedOrderIsDroppedFromBothModelsUnpaidAndReplaced) {
    struct {
        const char* what;
        int itemId;
        int customerId;
    } cases[] = {{"an item the order no longer lists", B1, 51001}, {"an unknown customer", A1, 59999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OrderWorld world;
        // The order is non-repeatable and pays experience, so dropping it by way of completion
        // would show: it would pay 4 and could not be offered again.
        world.AddOrder({.id = 50001,
                        .mergeables = {{A1}},
                        .isNonRepeatable = true,
                        .rewards = {{OrderWorld::kExperience, 4}}});
        world.AddBoard({". ."}, 1, 0, 0);
        world.Open();
        auto saved = LocalUserNodeExtensions::FindItems<OrderNode>(world.world.save());
        ASSERT_EQ(saved.size(), 1u);
        saved[0]->mergeables[0]->itemId = c.itemId;
        saved[0]->customerId = c.customerId;
        world.Restart();
        engine::Log::SetConsoleEnabled(false);
        OrderManager& again = world.Open();
        engine::Log::SetConsoleEnabled(true);
        ASSERT_EQ(again.orders.size(), 1u);
        EXPECT_EQ(again.orders[0]->loadProblem(), "");
        EXPECT_EQ(again.orders[0]->mergeables[0]->itemDescription()->Id(), A1) << "a fresh order";
        // One record means the stale one was removed and only the replacement was saved.
        EXPECT_EQ(LocalUserNodeExtensions::FindItems<OrderNode>(world.world.save()).size(), 1u);
        EXPECT_EQ(world.world.live().GetItemCount(*world.experience), 0) << "not paid";
        EXPECT_TRUE(world.scene->boardItem->completedUniqueOrderIds.empty()) << "not recorded as completed";
        EXPECT_EQ(world.world.Differences(), "");
    }
}

// The locator must forget the manager when the screen closes. After Close() the reference dangles,
// so only the locator's answer is checked.
TEST_F(OrderManagerTest, TheManagerIsAServiceWhileItLives) {
    w.AddOrder({.id = 50015, .mergeables = {{A1}}});
    w.AddBoard({". ."}, 1, 0, 0);
    OrderManager& manager = w.Open();
    EXPECT_EQ(w.world.locator.GetServiceOrDefault<OrderManager>(), &manager);
    w.Close();
    EXPECT_EQ(w.world.locator.GetServiceOrDefault<OrderManager>(), nullptr);
}

}  // namespace
