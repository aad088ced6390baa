// The command-facing board views: the board view over a board item, slot views that follow
// their slot's item, item views and the merge behaviours on them.
#include <gtest/gtest.h>

#include "board/testing/BoardScene.h"
#include "board/testing/TestBoardContent.h"
#include "board/views/BoardItemDisplay.h"
#include "board/views/MergeableBehaviour.h"
#include "engine/scene/Transform.h"
#include "state/context/testing/ContextStandIns.h"
#include "state/requirements/ContextRequirements.h"
#include "state/requirements/OstrelRequirementContext.h"

namespace {

// Members are built in this order because the held descriptions and the content both refer to
// world.descriptions; they are also destroyed before the world.
struct BoardViewsTest : ::testing::Test {
    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
};

TEST_F(BoardViewsTest, TheRegisteredBoardViewAnswersTheBoardRequirements) {
    StandInViewManager views;
    StandInTutorialManager tutorials;
    world.locator.Register(&views);
    world.locator.Register(&tutorials);
    OstrelRequirementContext context(world.locator);
    BoardReadyRequirement anyBoard;
    BoardDisplayRegisteredRequirement registered;
    // Both requirements must fail while no board view exists, or the passes below would prove
    // nothing.
    EXPECT_FALSE(anyBoard.IsSatisfied(context));
    EXPECT_FALSE(registered.IsSatisfied(context));
    {
        // The inner block limits the scene's life, so that the check after it sees the
        // registration gone.
        BoardScene scene(world, content.AddBoard({"A1 .", ". A2"}));
        EXPECT_TRUE(registered.IsSatisfied(context));
        EXPECT_TRUE(anyBoard.IsSatisfied(context));
        BoardReadyRequirement thisBoard;
        thisBoard.boardDescription = scene.boardItem->itemDescription();
        EXPECT_TRUE(thisBoard.IsSatisfied(context));
        BoardReadyRequirement otherBoard;
        // This board is only added to the content and never shown, so a requirement naming it must
        // fail although another board is ready.
        otherBoard.boardDescription = &content.AddBoard({"."}, 89001);
        EXPECT_FALSE(otherBoard.IsSatisfied(context));
        EXPECT_EQ(scene.display->board(), &scene.board());
        // Two rows of two cells give four views, empty cells included.
        EXPECT_EQ(scene.display->GetSlotDisplays().size(), 4u);
        EXPECT_EQ(scene.display->GetSlotDisplay(GridPosition{1, 1})->slot(), &scene.slot(1, 1));
        // The columns are 0 and 1, so x = 2 lies outside the board and the lookup gives null.
        EXPECT_EQ(scene.display->GetSlotDisplay(GridPosition{2, 0}), nullptr);
    }
    EXPECT_FALSE(registered.IsSatisfied(context));
}

TEST_F(BoardViewsTest, ItemViewsFollowTheirSlotAndTheMergeBehaviourItsItem) {
    content.Mergeable(content.A(5));
    BoardScene scene(world, content.AddBoard({"A1 . A5"}));
    SlotDisplay* first = scene.view(0, 0);
    EXPECT_EQ(first->itemDisplay->objectToConsume(), scene.slot(0, 0).item);
    auto* behaviour = first->itemDisplay->gameObject()->GetComponent<MergeableBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(behaviour->enabled());
    // As a target, the slot holding A1 accepts another A1 but refuses A2.
    EXPECT_TRUE(behaviour->IsSlotAvailableToMerge(content.A(1), false));
    EXPECT_FALSE(behaviour->IsSlotAvailableToMerge(content.A(2), false));
    // For an origin the id is not consulted; an unlocked, visible slot with an item is enough.
    EXPECT_TRUE(behaviour->IsSlotAvailableToMerge(content.A(2), true)) << "an open origin";

    // The move empties slot (0,0) and fills (1,0), so both item views must change without being
    // handed their slots again.
    scene.Command<MoveItemsCommand>().Run(scene.view(1, 0), first, nullptr, nullptr);
    EXPECT_FALSE(first->itemDisplay->itemUid()) << "an empty slot's item view shows no item";
    EXPECT_FALSE(first->itemDisplay->gameObject()->activeSelf());
    EXPECT_FALSE(behaviour->IsSlotAvailableToMerge(content.A(1), false)) << "an empty slot takes no merge";
    EXPECT_EQ(scene.view(1, 0)->itemDisplay->objectToConsume(), scene.slot(1, 0).item);

    BoardItemDisplay* item = scene.view(1, 0)->itemDisplay;
    const engine::Vector3 home = item->worldPosition();
    item->SetWorldPosition(engine::Vector3{5, 5, 0});
    // With the default reset duration of 0 the view snaps back, so its position can be compared at
    // once without advancing time.
    item->ReturnItemToOrigin();
    EXPECT_EQ(item->worldPosition().x, home.x);
    EXPECT_EQ(item->worldPosition().y, home.y);
}

TEST_F(BoardViewsTest, TheMergeableMarksShowByLevel) {
    BoardScene scene(world, content.AddBoard({"A1 A5"}));
    engine::GameObject* low = engine::GameObject::Create("Low", scene.root.get());
    // Both components sit on one object, but only the visibility switches that object on and off;
    // the maxed-out display changes just its own flag.
    auto* visibility = low->AddComponent<ItemMergeableVisibility>();
    auto* maxed = low->AddComponent<MergeableMaxedOutDisplay>();
    visibility->SetObjectToConsume(scene.slot(0, 0).item);
    maxed->SetObjectToConsume(scene.slot(0, 0).item);
    EXPECT_TRUE(low->activeSelf());
    EXPECT_FALSE(maxed->graphicEnabled);
    // Handing over the A5 item recomputes both marks, even though the first call deactivates the
    // object.
    visibility->SetObjectToConsume(scene.slot(1, 0).item);
    maxed->SetObjectToConsume(scene.slot(1, 0).item);
    EXPECT_FALSE(low->activeSelf()) << "a top level cannot merge with its kind";
    EXPECT_TRUE(maxed->graphicEnabled);
    // Changing the flag does not refresh anything by itself, so the same item is handed over
    // again. Not mergeable with the flag set means shown.
    visibility->hideIfMergeable = true;
    visibility->SetObjectToConsume(scene.slot(1, 0).item);
    EXPECT_TRUE(low->activeSelf());
}

}  // namespace
