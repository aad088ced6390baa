// A scripted session with the board inventory on the built-in content, headless and through
// the event system: the locked Storage Chest takes no drop, the tutorial's unlock shows it, a
// dragged item is stored, a place is bought, the item is taken back onto the board and the next
// start finds all of it; then a Lamp Workbench mixes a Reed Twine and a Wax Block into a lantern.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/commands/SlotItemCommands.h"
#include "board/inventory/InventoryItem.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "board/inventory/views/InventoryButtons.h"
#include "board/inventory/views/InventoryDisplay.h"
#include "board/inventory/views/InventoryView.h"
#include "board/model/BoardItem.h"
#include "board/producers/MixerItemComponent.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "content/ContentRegistration.h"
#include "content/startup/GameStartUp.h"
#include "content/testing/GameRunFixture.h"
#include "content/testing/InstalledBundles.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/io/FileWorker.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/SystemClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/services/OfflineUserService.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

namespace {

using namespace Halvorn::AssetManagement;

// Starts the game, drives it with presses and drags at screen points, and checks the inventory and
// board models after the steps. The steps build on one another: the item refused by the locked
// chest is the one later stored, taken back and looked up in the saved record, so their order
// matters. Coins exist in a live user and in a save node, and the helper that sets them writes
// both. Frames are run between steps to let the screens and items settle before the next input.
class InventoryRunTest : public GameRunFixture {
  protected:
    InventoryRunTest() : GameRunFixture(OSTREL_BUNDLE_DIR) {}
    // The id must be in the database, since the result is dereferenced without a null check.
    const ItemDescription& Description(int id) {
        return *Service<Halvorn::Descriptions::IDescriptionDatabase>()->FindDescription<ItemDescription>(id);
    }
    // Both models hold exactly `count` coins.
    void SetCoins(int count) {
        const ItemDescription& coins = Description(ItemIdConstants::COIN_CURRENCY_ID);
        LocalUser& live = *Controller().localUser();
        LocalUserNode& save = *Controller().userService()->localUserNode();
        // The counts are written straight into the components, without a command, so the live and
        // the saved side are each set by hand. Changing one alone would leave two different
        // balances. The coin item must already exist in both.
        live.FindItem(ItemIdConstants::COIN_CURRENCY_ID)->stackableComponent()->SetCount(count);
        auto node = LocalUserNodeExtensions::FindItem(save, ItemIdConstants::COIN_CURRENCY_ID);
        ItemNodeExtensions::FindComponent<StackableComponentNode>(*node)->count = count;
        (void)coins;
    }
    IValidationService& Commands() { return *Service<IValidationService>(); }
    // The texts of every label on screen.
    static bool Shows(const std::string& text) {
        // The whole text has to match, and a label under an inactive object does not count, so a
        // hidden message is not taken for a shown one.
        for (engine::TextGraphic* label : engine::FindObjectsOfType<engine::TextGraphic>())
            if (label->text() == text && label->gameObject()->activeInHierarchy())
                return true;
        return false;
    }
};

TEST_F(InventoryRunTest, TheStorageChestStoresBuysAndGivesBackAndTheWorkbenchMixes) {
    // Game time is under the test's control for the whole run, which lets the mixing time further
    // down pass with one Advance instead of real waiting.
    engine::ScopedClockOverride clock(engine::DateTime(2026, 12, 26, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    AppLauncher::OnApplicationLoaded();
    ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
    ASSERT_TRUE(RunUntil([&] { return Tag("Home.PlayButton") != nullptr; })) << "the home screen";
    // A condition that stays false turns RunUntil into a plain wait for the given number of
    // frames; its false result is ignored on purpose here and below.
    RunUntil([] { return false; }, 60);
    Press(ScreenPoint(*Tag("Home.PlayButton")));
    // Both are awaited because the next two lines dereference the board display and the button's
    // tag.
    ASSERT_TRUE(RunUntil([&] { return Service<BoardDisplay>() && Tag("Board.InventoryButton"); }))
        << "the board with its storage chest";
    BoardDisplay& board = *Service<BoardDisplay>();
    auto* chest = Tag("Board.InventoryButton")->gameObject()->GetComponent<InventoryDisplay>();
    ASSERT_NE(chest, nullptr);
    const std::shared_ptr<InventoryItem> inventory = chest->objectToConsume();
    ASSERT_NE(inventory, nullptr) << "a fresh profile gets its inventory with the board";
    EXPECT_FALSE(inventory->isUnlocked);
    // Only the image component is checked as disabled; the chest's object is still there to be
    // found and to serve as the drop target below.
    EXPECT_FALSE(chest->GetComponent<engine::Image>()->enabled()) << "invisible while locked";

    // The board's items settle first. A drop on the locked chest does nothing.
    RunUntil([] { return false; }, 30);
    SlotDisplay* stalk = board.GetSlotDisplay(GridPosition{2, 8});
    // The uid marks this one item, while the description id marks its kind. It is used to
    // recognise the same item in the inventory, back on the board and in the saved record.
    const int stalkUid = stalk->slot()->itemUid;
    Drag(ScreenPoint(*stalk), ScreenPoint(*chest));
    // A refused drop is checked from both sides: nothing was stored, and the item is still in its
    // slot.
    EXPECT_EQ(inventory->Count(), 0);
    EXPECT_EQ(board.GetSlotDisplay(GridPosition{2, 8})->slot()->itemDescriptionId, 30101);

    RunUntil([] { return false; }, 30);
    // The tutorial's step unlocks it.
    Commands().GetCommand<UnlockInventoryCommand>().Run(nullptr, nullptr, false);
    Frame();
    EXPECT_TRUE(chest->GetComponent<engine::Image>()->enabled());

    // The same drag as before, so the unlocking is what makes the difference. The slot is looked
    // up again for its current screen point.
    Drag(ScreenPoint(*board.GetSlotDisplay(GridPosition{2, 8})), ScreenPoint(*chest));
    EXPECT_EQ(inventory->inventoryUids()[0], stalkUid) << "stored";
    EXPECT_TRUE(board.GetSlotDisplay(GridPosition{2, 8})->slot()->isEmpty()) << "its slot emptied";

    Press(ScreenPoint(*chest));
    ASSERT_TRUE(RunUntil([&] { return !engine::FindObjectsOfType<InventoryView>().empty(); }))
        << "the overlay";
    RunUntil([] { return false; }, 30);
    auto buttons = engine::FindObjectsOfType<BuyInventorySlot>();
    // One place is on sale at a time, which makes the first button the right one.
    ASSERT_EQ(buttons.size(), 1u);
    BuyInventorySlot& buy = *buttons[0];
    // 25 coins are too few, so the capacity has to stay at 2; the second try with 40 succeeds.
    SetCoins(25);
    Press(ScreenPoint(*buy.button));
    ASSERT_TRUE(RunUntil([&] { return Shows("Not enough coins."); }, 60)) << "the message";
    EXPECT_EQ(inventory->capacity(), 2);
    RunUntil([] { return false; }, 150);
    SetCoins(40);
    Press(ScreenPoint(*buy.button));
    EXPECT_EQ(inventory->capacity(), 3) << "place 3 bought";
    // Both numbers go from 40 to 0, so the place cost exactly 40 coins in either model.
    EXPECT_EQ(Held(ItemIdConstants::COIN_CURRENCY_ID), std::make_pair(0, 0));

    RemoveFromInventory* takeOut = nullptr;
    // A button may have no item behind it, so the null check comes before the uid is read.
    for (RemoveFromInventory* candidate : engine::FindObjectsOfType<RemoveFromInventory>())
        if (candidate->objectToConsume() && candidate->objectToConsume()->uid() == stalkUid)
            takeOut = candidate;
    ASSERT_NE(takeOut, nullptr);
    Press(ScreenPoint(*takeOut->button));
    EXPECT_EQ(inventory->Count(), 0);
    Slot* back = nullptr;
    // The game picks the slot for the returned item, so the board is searched by uid instead of
    // looking at a fixed position.
    for (const auto& candidate : board.board()->slots())
        if (candidate->itemUid == stalkUid)
            back = candidate.get();
    ASSERT_NE(back, nullptr);
    // (0, 8) and (1, 8) are the free slots nearest (0, 9), one row below the board.
    EXPECT_EQ(back->GetDistanceTo(GridPosition{0, 9}), 1) << back->position.x << "," << back->position.y;

    // The next start reads the saved record: everything is there.
    engine::FileWorker::WaitIdle();
    // A second user is built from the save node and shares no state with the live one. A change
    // that had reached only the live user would be absent here.
    LocalUser restarted(Service<Halvorn::Descriptions::IDescriptionDatabase>(), nullptr, nullptr);
    restarted.FromNode(*Controller().userService()->localUserNode());
    const auto saved = restarted.FindItem<InventoryItem>(10041);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->isUnlocked);
    EXPECT_EQ(saved->capacity(), 3);
    EXPECT_EQ(saved->Count(), 0);
    EXPECT_EQ(restarted.GetItemCount(Description(ItemIdConstants::COIN_CURRENCY_ID)), 0);
    const auto savedBoard = restarted.FindItem<BoardItem>(89999);
    ASSERT_NE(savedBoard, nullptr);
    // The live slot supplies the position, and the saved board must hold the same uid there; the
    // slot the item first came from must have stayed empty.
    EXPECT_EQ(savedBoard->board().GetSlot(back->position)->itemUid, stalkUid);
    EXPECT_TRUE(savedBoard->board().GetSlot(2, 8)->isEmpty());

    // Close the overlay, then a Lamp Workbench placed on the board takes a Reed Twine and a Wax
    // Block, mixes for 120 s and gives a lantern for a tap.
    for (View* shown : engine::FindObjectsOfType<InventoryView>()) shown->Back();
    RunUntil([] { return engine::FindObjectsOfType<InventoryView>().empty(); }, 120);
    auto place = [&](int x, int y, int id) {
        // Items are put on the board by command, with no callbacks, so the test does not depend on
        // producing them through play.
        Commands().GetCommand<CreateSlotItemCommand>().Run(board.board()->GetSlot(x, y), id, nullptr,
                                                           nullptr);
    };
    place(3, 5, 31031);
    place(0, 5, 30103);
    place(6, 5, 30302);
    RunUntil([] { return false; }, 30);
    SlotDisplay* bench = board.GetSlotDisplay(GridPosition{3, 5});
    Drag(ScreenPoint(*board.GetSlotDisplay(GridPosition{0, 5})), ScreenPoint(*bench));
    RunUntil([] { return false; }, 20);
    Drag(ScreenPoint(*board.GetSlotDisplay(GridPosition{6, 5})), ScreenPoint(*bench));
    RunUntil([] { return false; }, 20);
    // An ingredient that the workbench refused would still be on the board, so an empty slot shows
    // that it was taken in.
    EXPECT_TRUE(board.GetSlotDisplay(GridPosition{0, 5})->slot()->isEmpty()) << "the twine went in";
    EXPECT_TRUE(board.GetSlotDisplay(GridPosition{6, 5})->slot()->isEmpty()) << "the wax went in";
    // The slot must still hold the workbench itself before its mixer component is fetched and
    // used.
    ASSERT_EQ(bench->slot()->itemDescriptionId, 31031);
    auto* mixer = bench->slot()->item->FindComponent<MixerItemComponent>();
    // One second more than the 120 s of mixing. The clock jumps at once, but the mixer needs
    // frames to notice, hence the wait for a filled stack.
    engine::SystemClock::Advance(engine::TimeSpan::FromSeconds(121));
    ASSERT_TRUE(RunUntil([&] { return !mixer->stackableComponent->IsEmpty(); }, 300)) << "mixed";
    // The mix can give either of two kinds, so their numbers are added and the sum is compared
    // before and after.
    auto lanterns = [&] {
        return Controller().localUser()->FindItems(30401).size() +
               Controller().localUser()->FindItems(30402).size();
    };
    const std::size_t before = lanterns();
    Press(ScreenPoint(*bench));
    RunUntil([] { return false; }, 10);
    Press(ScreenPoint(*bench));
    RunUntil([] { return false; }, 10);
    // Two presses were made, yet exactly one lantern may appear; the mixer's stack must still hold
    // one afterwards.
    EXPECT_EQ(lanterns(), before + 1) << "a Glow Jar or a Paper Lantern";
    EXPECT_EQ(mixer->stackableComponent->count(), 1);
}

}  // namespace
