// Dropping board items on the inventory button.
#include <gtest/gtest.h>

#include <memory>

#include "board/gestures/OnDragMover.h"
#include "board/inventory/views/InventoryDropListener.h"
#include "board/testing/InventoryScene.h"
#include "engine/log/Log.h"
#include "engine/ui/EventData.h"
#include "engine/ui/testing/UiFixture.h"

namespace {

// The inventory scene lives in a loaded scene, so its components are enabled.
struct InventoryDropTest : engine::testing::UiFixture {
    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    // The unlocked inventory has a single place, so one stored item fills it. The full-inventory
    // case below rests on this.
    TestInventoryContent inventoryContent{content, {0}, 4};
    InventoryScene scene{world, content.AddBoard({"A1 A2 ."})};
    InventoryDropListener* listener = nullptr;
    // Declared before the mover, which is created on it; members are initialised in declaration
    // order.
    std::unique_ptr<engine::GameObject> dragged = engine::GameObject::CreateDetached("Dragged");
    OnDragMover* mover = dragged->AddComponent<OnDragMover>();
    engine::LogCapture log;
    int dropped = 0;

    InventoryDropTest() {
        // Placed below the display, because that is where the display's SetInteractable searches
        // for a listener.
        listener = engine::GameObject::Create("Drop", scene.display->gameObject())
                       ->AddComponent<InventoryDropListener>();
        listener->AssignServices(world.locator);
        listener->isAwake = true;
        listener->OnDroped.Add([this] { ++dropped; });
        // Adopted last, once the listener is set up. Both owning pointers are given up here, and
        // the tests go on using the raw listener and mover pointers.
        engine::GameObject::Adopt(std::move(scene.root));
        engine::GameObject::Adopt(std::move(dragged));
    }
    // Releases the item of (x, 0) over the button, as a drag does: the mover is registered.
    void Drop(int x) {
        // The slot is set before the drop because the store command is handed it from the mover.
        // Unregistering afterwards ends the drag, so a later drop finds no mover unless one is
        // registered again.
        mover->slotDisplay = scene.board.view(x, 0);
        world.locator.Register(mover);
        engine::PointerEventData data;
        listener->OnDrop(data);
        world.locator.Unregister(mover);
    }
};

// The board row reads A1, A2, empty, so x = 1 drops A2.
TEST_F(InventoryDropTest, ADroppedItemIsStoredAndItsSlotEmptied) {
    ASSERT_TRUE(scene.Unlock());
    Drop(1);
    EXPECT_EQ(scene.Places(), "A2");
    EXPECT_TRUE(scene.board.slot(1, 0).isEmpty());
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(log.Contains("Interacted"));
    EXPECT_EQ(listener->currentDragMover, nullptr);
}

// Three drops in a row: A1 is refused while the inventory is locked, A1 is stored after the unlock
// and takes the only place, then A2 is refused. Only the middle one counts in dropped.
TEST_F(InventoryDropTest, ADropThatCannotBeStoredLeavesTheItemOnTheBoard) {
    Drop(0);
    EXPECT_TRUE(log.Contains("Inventory full")) << "locked";
    ASSERT_TRUE(scene.Unlock());
    Drop(0);
    // The locked refusal left the same message, so the log is emptied to make the next check prove
    // the second refusal.
    log.Clear();
    Drop(1);
    EXPECT_TRUE(log.Contains("Inventory full")) << "full";
    EXPECT_EQ(scene.board.slot(1, 0).itemDescriptionId, content.A(2));
    EXPECT_EQ(dropped, 1);
}

TEST_F(InventoryDropTest, WithoutADraggedItemADropIsInvalid) {
    ASSERT_TRUE(scene.Unlock());
    engine::PointerEventData data;
    // Called without registering the mover, so the drop fails although the unlocked inventory
    // still has its one place free.
    listener->OnDrop(data);
    EXPECT_TRUE(log.Contains("Inventory full"));
    EXPECT_EQ(scene.Places(), "_");
}

TEST_F(InventoryDropTest, TheButtonsInteractableSwitchReachesTheDropListenerOnAChange) {
    ASSERT_TRUE(scene.Unlock());
    scene.display->SetInteractable(false);
    EXPECT_FALSE(listener->interactable());
    Drop(1);
    EXPECT_EQ(scene.Places(), "_") << "a switched-off listener takes no drop";
    // From here the listener is switched directly while the display still remembers false. Passing
    // false to the display again returns early and leaves the listener on; only the final true is
    // a change for the display.
    listener->SetInteractable(false);
    scene.display->SetInteractable(false);
    listener->SetInteractable(true);
    scene.display->SetInteractable(false);
    EXPECT_TRUE(listener->interactable()) << "the same value again does not touch the listener";
    scene.display->SetInteractable(true);
    EXPECT_TRUE(listener->interactable());
}

}  // namespace
