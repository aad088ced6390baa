/*
 * Checks the list requirements and the board requirements against a fake context whose answers are
 * plain fields set by the test. The list kinds share one table, since they differ only in the
 * question they ask about each id. The board test changes the fake step by step, so its
 * expectations depend on the order of the lines.
 */
#include "state/requirements/ContextRequirements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "state/requirements/testing/FakeRequirementContext.h"

namespace {

// References made from bare ids are enough here, because the list requirements pass on only the id
// and never resolve the description.
DescriptionRefs Ids(std::initializer_list<int> ids) {
    DescriptionRefs refs;
    for (int id : ids) refs.push_back(DescriptionRef<Halvorn::Descriptions::IDescription>::ById(id));
    return refs;
}

TEST(ContextRequirementsTest, EveryListedEntryMustAnswerAsAsked) {
    FakeRequirementContext context;
    // Ids left out of these sets get the answer false: 50003 is an order not completed and 60113
    // an area still locked. Area 60112 is unlocked but not completed, which separates the two area
    // questions.
    context.completedOrders = {50001, 50002};
    context.activeTasks = {62111};
    context.completedTasks = {62112};
    context.unlockedAreas = {60111, 60112};
    context.completedAreas = {60111};

    // These helpers build a requirement from its flag and list, so that each case below reads as a
    // single expression.
    auto orders = [](bool isComplete, DescriptionRefs ids) {
        OrderCompletedRequirement r;
        r.isComplete = isComplete;
        r.completedOrders = std::move(ids);
        return r;
    };
    auto taskActive = [](bool isActive, DescriptionRefs ids) {
        MetaTaskActiveRequirement r;
        r.isActive = isActive;
        r.tasks = std::move(ids);
        return r;
    };
    auto taskDone = [](bool isComplete, DescriptionRefs ids) {
        MetaTaskCompletedRequirement r;
        r.isComplete = isComplete;
        r.tasks = std::move(ids);
        return r;
    };
    auto areaDone = [](bool isComplete, DescriptionRefs ids) {
        AreaCompletedRequirement r;
        r.isComplete = isComplete;
        r.areas = std::move(ids);
        return r;
    };
    auto areaOpen = [](bool isUnlocked, DescriptionRefs ids) {
        AreaUnlockedRequirement r;
        r.isUnlocked = isUnlocked;
        r.areas = std::move(ids);
        return r;
    };
    struct Case {
        std::string name;
        std::function<bool()> ask;
        bool want;
    } cases[] = {
        {"orders all complete",
         [&] {
             return orders(true, Ids({50001, 50002})).IsSatisfied(context);
         },
         true},
        {"orders, one open",
         [&] {
             // 50001 answers true but 50003 answers false, and one differing answer is enough to
             // fail the whole list.
             return orders(true, Ids({50001, 50003})).IsSatisfied(context);
         },
         false},
        {"orders none complete",
         [&] {
             return orders(false, Ids({50003, 50004})).IsSatisfied(context);
         },
         true},
        {"orders none complete, one is",
         [&] {
             // The false form means that none is complete, not that some are missing. A mixed list
             // therefore fails with either flag, as this case and the one with 50001 and 50003
             // show together.
             return orders(false, Ids({50003, 50001})).IsSatisfied(context);
         },
         false},
        {"task active", [&] { return taskActive(true, Ids({62111})).IsSatisfied(context); }, true},
        {"task not active", [&] { return taskActive(false, Ids({62112})).IsSatisfied(context); }, true},
        {"task complete", [&] { return taskDone(true, Ids({62112})).IsSatisfied(context); }, true},
        {"task nobody holds counts as not complete",
         [&] { return taskDone(false, Ids({69999})).IsSatisfied(context); }, true},
        {"area complete",
         [&] {
             // 60111 is complete and 60112 is not, while the same pair passes the unlocked
             // question below.
             return areaDone(true, Ids({60111, 60112})).IsSatisfied(context);
         },
         false},
        {"area unlocked",
         [&] {
             return areaOpen(true, Ids({60111, 60112})).IsSatisfied(context);
         },
         true},
        {"area still locked", [&] { return areaOpen(false, Ids({60113})).IsSatisfied(context); }, true},
        {"no areas listed", [&] { return areaOpen(true, {}).IsSatisfied(context); }, true},
        {"no orders listed", [&] { return orders(true, {}).IsSatisfied(context); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ask(), c.want);
    }
}

TEST(ContextRequirementsTest, BoardReadiness) {
    FakeRequirementContext context;
    ItemDescription mainBoard;
    mainBoard.id = 89999;
    ItemDescription eventBoard;
    eventBoard.id = 89001;
    // Left without a description, its id is 0, so the requirement passes null to the context,
    // which means any board.
    BoardReadyRequirement anyBoard;
    BoardReadyRequirement main;
    main.boardDescription = &mainBoard;
    BoardReadyRequirement event;
    event.boardDescription = &eventBoard;
    BoardReadyRequirement unknown;  // an id that names no board
    // This resolves to null as well, but its id is not 0, so the requirement answers false by
    // itself. Passing the null on would turn it into the question about any board, which holds
    // once a board is ready.
    unknown.boardDescription = DescriptionRef<ItemDescription>::ById(12345);

    EXPECT_FALSE(anyBoard.IsSatisfied(context));
    context.boardReady = true;
    context.shownBoard = 89999;
    EXPECT_TRUE(anyBoard.IsSatisfied(context));
    EXPECT_TRUE(main.IsSatisfied(context));
    EXPECT_FALSE(event.IsSatisfied(context));
    EXPECT_FALSE(unknown.IsSatisfied(context));

    BoardDisplayRegisteredRequirement registered;
    // A ready board in the fake does not count as a registered display; the two are separate
    // answers.
    EXPECT_FALSE(registered.IsSatisfied(context));
    context.registeredServices[typeid(IBoardDisplay)] = true;
    EXPECT_TRUE(registered.IsSatisfied(context));
}

}  // namespace
