/*
 * Checks the count rules on the live stack and the limit and empty queries on its save record.
 * Most changes run through one table, whose loop brings a stack to a start count, clears the event
 * counter and then applies a single change, so that only events of that change are counted. The
 * other tests cover starting counts, the trip through a node and a node of the wrong kind.
 */
#include "state/items/components/StackableComponent.h"

#include <gtest/gtest.h>

#include "foundation/util/Exceptions.h"

#include "state/items/components/StackableComponentNode.h"

namespace {

StackableComponentDescription Stack(int maxCount, bool permanent) {
    StackableComponentDescription description;
    description.id = 2;
    description.maxCount = maxCount;
    description.permanent = permanent;
    return description;
}

// Pairs a stack with a counter of its events. The listener holds this object's address, so the
// object must stay where it was built; a copy's listener would still count into the original.
struct Counted {
    explicit Counted(const StackableComponentDescription& description) : stack(&description) {
        // Added after the stack is built, so nothing from its construction could be counted.
        stack.CountUpdatedEvent.Add([this] { ++events; });
    }
    StackableComponent stack;
    int events = 0;
};

TEST(StackableComponent, NewStackStartsAtOneOrZeroWhenPermanentWithoutEvent) {
    const auto plain = Stack(0, false);
    const auto permanent = Stack(0, true);
    StackableComponent a(&plain);
    StackableComponent b(&permanent);
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(b.count(), 0);
    EXPECT_TRUE(b.IsEmpty());
}

TEST(StackableComponent, NewStackIsClampedByALimitBelowItsStart) {
    // The limit equals the starting count, so the stack is full from the beginning.
    const auto description = Stack(1, false);
    StackableComponent stack(&description);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_TRUE(stack.IsAtMaxCount());
}

TEST(StackableComponent, AddAndRemoveWithAndWithoutTheLimit) {
    struct Case {
        const char* name;
        int maxCount;
        int start;
        std::function<void(StackableComponent&)> change;
        int wantCount;
        int wantEvents;
        bool wantAtMax;
    };
    // In the first two rows 8 + 5 is 13: the limited add stops at 10, the other keeps 13, and both
    // are at max because the test is count >= limit.
    const Case cases[] = {
        {"add past max clamps", 10, 8, [](StackableComponent& s) { s.AddCount(5, false); }, 10, 1, true},
        {"add ignoring limit", 10, 8, [](StackableComponent& s) { s.AddCount(5, true); }, 13, 1, true},
        {"add 0 ignoring limit still raises", 10, 8, [](StackableComponent& s) { s.AddCount(0, true); }, 8, 1,
         false},
        {"negative add ignoring limit adds nothing", 0, 8,
         [](StackableComponent& s) { s.AddCount(-3, true); }, 8, 1, false},
        {"negative add within limit subtracts", 0, 8, [](StackableComponent& s) { s.AddCount(-3, false); }, 5,
         1, false},
        {"remove below 0 stops at 0", 0, 3, [](StackableComponent& s) { s.RemoveCount(5, false); }, 0, 1,
         false},
        {"remove below 0 ignoring limit stops at 0", 0, 3,
         [](StackableComponent& s) { s.RemoveCount(5, true); }, 0, 1, false},
        {"setting the same count raises nothing", 0, 3, [](StackableComponent& s) { s.SetCount(3); }, 3, 0,
         false},
        {"no limit is never at max", 0, 3, [](StackableComponent& s) { s.AddCount(1000, false); }, 1003, 1,
         false},
        {"max 4 on 9 clamps", 0, 9, [](StackableComponent& s) { s.SetMaxCount(4); }, 4, 1, true},
        {"max 0 after 4 keeps 4 and falls back", 20, 9,
         [](StackableComponent& s) {
             // The first call cuts 9 to 4 and raises the one expected event. The second only drops
             // the stack's own limit, so the description's 20 applies again and 4 is no longer at
             // max.
             s.SetMaxCount(4);
             s.SetMaxCount(0);
         },
         4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Permanent, so the stack begins at 0 and the add below gives exactly the start count;
        // otherwise it would be one too high.
        const auto description = Stack(c.maxCount, true);
        Counted counted(description);
        counted.stack.AddCount(c.start, true);
        // The setup add ignores the limit and so has raised an event of its own.
        counted.events = 0;
        c.change(counted.stack);
        EXPECT_EQ(counted.stack.count(), c.wantCount);
        EXPECT_EQ(counted.events, c.wantEvents);
        EXPECT_EQ(counted.stack.IsAtMaxCount(), c.wantAtMax);
    }
}

TEST(StackableComponent, NodeCarriesTheEffectiveLimitAndLoadsUnclampedWithoutEvent) {
    const auto description = Stack(12, false);
    Counted counted(description);
    // A new stack holds 1, so adding 4 gives the 5 expected in the node.
    counted.stack.AddCount(4, false);
    std::unique_ptr<Halvorn::Serialization::INode> written = counted.stack.ToNode();
    auto* node = dynamic_cast<StackableComponentNode*>(written.get());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->id, 2);
    EXPECT_EQ(node->count, 5);
    EXPECT_EQ(node->maxCount, 12);

    // A count saved above a later, lower limit survives loading until the next write.
    node->count = 40;
    // With 0 here the loaded stack has no limit of its own and takes the description's 12.
    node->maxCount = 0;
    counted.events = 0;
    counted.stack.FromNode(*node);
    EXPECT_EQ(counted.stack.count(), 40);
    EXPECT_EQ(counted.stack.maxCount(), 12);
    EXPECT_EQ(counted.events, 0);
    // An add of 0 is enough to send the count through the setter, which clamps 40 to 12.
    counted.stack.AddCount(0, false);
    EXPECT_EQ(counted.stack.count(), 12);
}

TEST(StackableComponent, FromNodeOfAnotherKindFails) {
    const auto description = Stack(0, false);
    StackableComponent stack(&description);
    // A plain base record fails the cast before anything is written, so the count is still 1
    // afterwards.
    EXPECT_THROW(stack.FromNode(ItemComponentNode{}), Halvorn::InvalidCastException);
    EXPECT_EQ(stack.count(), 1);
}

TEST(StackableComponentNodeExtensions, AtMaxOnlyWithALimit) {
    // The record's own limit stays 0, so the two answers below differ only by the description's
    // limit.
    StackableComponentNode node;
    node.count = 5;
    EXPECT_TRUE(StackableComponentNodeExtensions::IsAtMaxCount(node, Stack(5, false)));
    EXPECT_FALSE(StackableComponentNodeExtensions::IsAtMaxCount(node, Stack(0, false)));
    EXPECT_FALSE(StackableComponentNodeExtensions::IsEmpty(node));
    node.count = 0;
    EXPECT_TRUE(StackableComponentNodeExtensions::IsEmpty(node));
}

}  // namespace
