// A scripted session with the built-in content, headless and through the event system: the Reed
// Bed is tapped for reeds, which costs oil and starts the oil's recharge; merges make room; a
// restart ten minutes later finds the oil recharged; emptying the bed's first generation moves it
// to the next and offers the skip of its recharge, which a player without Moonpearls is refused;
// the oil counter's refill offers what the oil lacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/producers/GeneratorItemComponent.h"
#include "board/timers/SkipProducerAppointmentBehaviour.h"
#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "content/startup/GameStartUp.h"
#include "content/testing/GameRunFixture.h"
#include "content/testing/InstalledBundles.h"
#include "engine/input/Input.h"
#include "engine/io/FileWorker.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/SystemClock.h"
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
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/IValidationService.h"
#include "state/commands/ResourceItemCommands.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "state/services/OfflineUserService.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "ui/items/CostDisplay.h"
#include "ui/messages/GenericMessageManager.h"
#include "ui/messages/GenericMessageView.h"
#include "ui/purchase/PurchaseView.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/ViewManager.h"

namespace {

// Drives a producer and its cost through the running game, with screen input for the player's
// actions and direct reads of the board, player and views for the checks. The fixture's helpers
// open the board, look up the bed, make room by merging and use up a resource. Both tests start
// from a fresh profile and must open the board before they touch the bed. The first carries its
// state across a restart with a clock the test moves itself, so no real time has to pass.
constexpr int kOil = ItemIdConstants::ENERGY_ID;
const GridPosition kReedBed{2, 6};

class ProducerRunTest : public GameRunFixture {
  protected:
    ProducerRunTest() : GameRunFixture(OSTREL_BUNDLE_DIR) {}

    // From the home screen to the board.
    BoardDisplay& OpenBoard() {
        // EXPECT is used here because the fatal ASSERT macros work only in functions that return
        // void, and this one returns the board.
        EXPECT_TRUE(RunUntil([&] { return Tag("Home.PlayButton") != nullptr; })) << "the home screen";
        // The predicate is never true, so this lets the whole limit run out as a plain delay. Its
        // result is ignored for that reason.
        RunUntil([] { return false; }, 60);
        Press(ScreenPoint(*Tag("Home.PlayButton")));
        EXPECT_TRUE(RunUntil([&] { return Service<BoardDisplay>() != nullptr; })) << "the board";
        RunUntil([] { return false; }, 30);
        return *Service<BoardDisplay>();
    }
    // Counts slots that are both empty and unlocked, since a locked slot offers no room for a
    // produced item even when nothing lies in it.
    int FreeSlots(const BoardDisplay& board) const {
        int free = 0;
        for (const auto& slot : board.objectToConsume()->board().slots())
            if (slot->isEmpty() && !slot->isLocked())
                ++free;
        return free;
    }
    // Merges pairs of twins until none is left, through drags.
    void MergeTwins(BoardDisplay& board) {
        // The pair is looked up again after each drag, because a merge changes the board and its
        // result may have a twin of its own. The limit of 40 ends the loop if a drag fails to
        // merge.
        for (int guard = 0; guard < 40; ++guard) {
            const auto pair = board.objectToConsume()->board().GetFirstMergeablePair();
            if (!pair)
                return;
            Drag(ScreenPoint(*board.GetSlotDisplay(pair->first->position)),
                 ScreenPoint(*board.GetSlotDisplay(pair->second->position)));
        }
    }
    SlotDisplay& Bed(BoardDisplay& board) { return *board.GetSlotDisplay(kReedBed); }
    // Uses every unit of a resource on both player models.
    void SpendAll(int itemId) {
        auto* validation = Controller().validationService();
        // GetCommand throws when the command is not registered, so the exception serves as the
        // test for whether to register it. A command that is already there is left alone.
        try {
            validation->GetCommand<UseResourceItemValidationCommand>();
        } catch (const std::exception&) {
            validation->RegisterCommand<UseResourceItemValidationCommand>();
        }
        // The result is dereferenced at once, so the id must belong to an item description in the
        // database.
        const auto& item =
            *Service<Halvorn::Descriptions::IDescriptionDatabase>()->FindDescription<ItemDescription>(itemId);
        // The count is read again before each use, and the limit of 1000 stops the loop if uses no
        // longer lower it. A caller that needs zero has to check for it afterwards.
        for (int guard = 0; guard < 1000 && Held(itemId).first > 0; ++guard)
            validation->GetCommand<UseResourceItemValidationCommand>().Run(item, nullptr, nullptr);
    }
    // The bed's slot must hold an item with a generator component. The reference belongs to that
    // item, so fetch it again after a restart.
    GeneratorItemComponent& BedGenerator(BoardDisplay& board) {
        return *Bed(board).slot()->item->FindComponent<GeneratorItemComponent>();
    }
};

TEST_F(ProducerRunTest, TapsOnTheReedBedCostOilWhichRechargesWhileTheGameIsClosed) {
    AppLauncher::OnApplicationLoaded();
    ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
    BoardDisplay* board = &OpenBoard();
    ASSERT_EQ(Bed(*board).slot()->itemDescriptionId, 31001) << "the Reed Bed";
    EXPECT_EQ(Held(kOil), std::make_pair(100, 100));
    const int free = FreeSlots(*board);

    Press(ScreenPoint(Bed(*board)));  // selects the bed
    EXPECT_EQ(FreeSlots(*board), free) << "the tap that selects it does not produce";
    // The bed is already selected, so each of these ten presses produces one item for one oil: 100
    // falls to 90 and ten free slots fill.
    for (int i = 0; i < 10; ++i) Press(ScreenPoint(Bed(*board)));
    EXPECT_EQ(FreeSlots(*board), free - 10) << "ten items";
    EXPECT_EQ(Held(kOil), std::make_pair(90, 90));
    // The recharge must be running before the restart, because the oil count expected afterwards
    // builds on it.
    auto oil = Controller().localUser()->FindItem(kOil);
    EXPECT_TRUE(oil->FindComponent<RechargeableComponent>()->appointment->HasStarted())
        << "the oil recharges";
    EXPECT_EQ(BedGenerator(*board).stackableComponent->count(), 20);
    MergeTwins(*board);
    // How much room the merges make depends on what lies on the board, so the test asks only for
    // more than before.
    EXPECT_GT(FreeSlots(*board), free - 10) << "merges make room";

    // Ten minutes later the game starts again: five runs of two minutes each.
    clock.Advance(engine::TimeSpan::FromSeconds(600));
    AppLauncher::instance()->RestartApp();
    // Waits for the local user as well as the screen, because the next check reads the player's
    // items.
    ASSERT_TRUE(RunUntil([&] { return Tag("Home.PlayButton") != nullptr && Controller().localUser(); }));
    // The 90 oil left before the restart plus five recharged units make 95.
    EXPECT_EQ(Held(kOil), std::make_pair(95, 95));

    // The earlier board pointer belongs to the run before the restart, so the board and the bed
    // are both looked up anew.
    board = &OpenBoard();
    GeneratorItemComponent* bed = &BedGenerator(*board);
    EXPECT_EQ(bed->currentGenerationIndex, 0) << "restored where it was";
    EXPECT_EQ(bed->stackableComponent->count(), 20);
    Press(ScreenPoint(Bed(*board)));
    // With 20 items left in generation 0, twenty producing taps should empty it. The limit of 40
    // leaves slack and still ends the loop if the generation never changes.
    for (int i = 0; i < 40 && bed->currentGenerationIndex == 0; ++i) {
        // Room is made before the tap, so a full board cannot keep the generation from emptying.
        if (FreeSlots(*board) == 0)
            MergeTwins(*board);
        Press(ScreenPoint(Bed(*board)));
    }
    ASSERT_EQ(bed->currentGenerationIndex, 1) << "generation 0 emptied";
    // The new generation starts with nothing to give and has to recharge first.
    EXPECT_EQ(bed->stackableComponent->count(), 0);
    EXPECT_TRUE(bed->rechargeableComponent->appointment->HasStarted()) << "generation 1 recharges";
    // Gives the slot's display a frame to take up the new generation before its skip button is
    // examined.
    Frame();
    auto* skip = Bed(*board).GetComponentInChildren<SkipProducerAppointmentBehaviour>(true);
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(skip->skipButton, nullptr);
    EXPECT_TRUE(skip->skipButton->activeInHierarchy()) << "the skip button";
    ASSERT_NE(skip->costDisplay->costs(), nullptr);
    // 180 s of recharge at 20 Moonpearls an hour: 1.
    EXPECT_EQ(skip->costDisplay->costs()->GetCount(Controller().localUser().get()), 1);

    // Without a Moonpearl the skip is refused with the cash message, and the bed still waits.
    SpendAll(ItemIdConstants::PROMO_CASH_CURRENCY_ID);
    // Confirms that the spending loop reached zero and did not merely hit its limit; otherwise the
    // refusal below would prove nothing.
    ASSERT_EQ(Held(ItemIdConstants::PROMO_CASH_CURRENCY_ID), std::make_pair(0, 0));
    Press(ScreenPoint(*skip->skipButton->GetComponent<engine::Button>()));
    GenericMessageView* message = Service<GenericMessageManager>()->activeView();
    ASSERT_NE(message, nullptr) << "a message";
    EXPECT_EQ(message->label.Get()->text(), "Not enough Moonpearls.") << "NotEnoughCash";
    EXPECT_TRUE(bed->rechargeableComponent->appointment->HasStarted()) << "not skipped";
    EXPECT_EQ(bed->stackableComponent->count(), 0);
}

TEST_F(ProducerRunTest, TheOilCountersRefillOffersWhatTheStackLacks) {
    AppLauncher::OnApplicationLoaded();
    ASSERT_TRUE(engine::SceneManager::LoadScene(AppLauncher::kFirstScene));
    BoardDisplay* board = &OpenBoard();
    Press(ScreenPoint(Bed(*board)));
    for (int i = 0; i < 7; ++i) Press(ScreenPoint(Bed(*board)));
    // Eight presses, the first of which only selects the bed, leave 100 - 7 = 93 oil.
    ASSERT_EQ(Held(kOil), std::make_pair(93, 93));
    engine::GameObject* refill = Tag("Hud.Energy")->gameObject()->Find("RefillColumn/Refill");
    ASSERT_NE(refill, nullptr);
    ASSERT_TRUE(refill->activeInHierarchy()) << "offered while the oil is not full";
    Press(ScreenPoint(*refill->GetComponent<engine::Button>()));
    auto* offer = Service<ViewManager>()->FindView<PurchaseView>(false);
    ASSERT_NE(offer, nullptr) << "the purchase view";
    EXPECT_EQ(offer->itemDescription()->Id(), kOil);
    // A full stack is 100, so 100 - 93 gives 7. The label below must show the same number.
    EXPECT_EQ(offer->amount(), 7) << "the maximum minus the count";
    EXPECT_EQ(offer->gameObject()->Find("Panel/Amount")->GetComponent<engine::TextGraphic>()->text(), "x7");
}

}  // namespace
