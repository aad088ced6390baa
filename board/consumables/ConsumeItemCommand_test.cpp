// Consuming items on the board: the resources are granted on both models, the claim event
// names the resource's kind, and an outcome that does not fit changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/consumables/ConsumeItemCommand.h"
#include "board/testing/BoardScene.h"
#include "board/testing/TestBoardContent.h"
#include "foundation/events/EventBus.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/ResourceClaimedEventArgs.h"
#include "state/outcomes/Outcome.h"

namespace {

constexpr int kOilDrop = 30501;
constexpr int kJournal = 30703;
constexpr int kCrate = 30901;

// The world is declared first because the members after it are built from its descriptions. The
// scene comes last and is therefore destroyed before the world it shows.
struct ConsumeItemCommandTest : ::testing::Test {
    CommandWorld world;
    ScopedHeldDescriptions held{world.descriptions};
    TestBoardContent content{world.descriptions};
    ItemDescription& oil = world.descriptions.AddStackable(ItemIdConstants::ENERGY_ID, "Oil", 100, true);
    ItemDescription& xp = world.descriptions.AddStackable(ItemIdConstants::LEVEL_ID, "XP", 0, true);
    std::unique_ptr<BoardScene> scene;

    // One consumable for each path: the drop pays 2 oil, the journal pays 20 experience, and the
    // crate pays nothing but drops two items.
    ConsumeItemCommandTest() {
        AddConsumable(kOilDrop, "OilDrop", &oil, 2, {});
        AddConsumable(kJournal, "WardensJournal", &xp, 20, {});
        AddConsumable(kCrate, "SupplyCrate", nullptr, 0, {content.A(1), content.B(1)});
    }
    // A null resource leaves the rewards empty and an empty drop list leaves the outcomes empty,
    // so each consumable exercises only its own part of the command.
    void AddConsumable(int id, const std::string& name, const ItemDescription* resource, int count,
                       const std::vector<int>& drops) {
        ItemDescription& item = world.descriptions.AddItem(id, name);
        auto consumable = std::make_shared<ConsumableItemComponentDescription>();
        consumable->id = 6;
        if (resource) {
            ResourceRewardDescription reward;
            reward.resourceItemDescription = resource;
            reward.count = count;
            consumable->rewards.push_back(reward);
        }
        if (!drops.empty()) {
            std::vector<DescriptionRef<ItemDescription>> items;
            for (const int drop : drops) items.push_back(DescriptionRef<ItemDescription>::ById(drop));
            // All drops go into a single outcome, so they are rolled together and the crate yields
            // both of its items.
            consumable->outcomes.push_back(std::make_shared<Outcome>(items, 100.0f));
        }
        item.componentDescriptions.push_back(consumable);
    }
    // A board of the rows with the consumable placed at (0, 0).
    void Show(const std::vector<std::string>& rows, int consumableId) {
        scene = std::make_unique<BoardScene>(world, content.AddBoard(rows));
        scene->Command<CreateSlotItemCommand>().Run(&scene->slot(0, 0), consumableId, nullptr, nullptr);
    }
    // True only if the success callback ran, as a refused run leaves the flag false. The command
    // is run without its behaviour, so the consumable remains on the slot afterwards.
    bool Consume() {
        bool succeeded = false;
        scene->Command<ConsumeItemCommand>().Run(
            scene->view(0, 0), [&](const std::vector<Slot*>&) { succeeded = true; }, nullptr);
        return succeeded;
    }
    // Joins the live and saved boards with the live and saved item counts, so one string
    // comparison shows a change in any of the four.
    std::string State() {
        return scene->LiveBoardText() + "|" + scene->SavedBoardText() + "|" +
               Describe(CountsByDescription(world.live())) + "|" +
               Describe(CountsByDescription(world.save()));
    }
};

// The claim names the oil drop itself, not the oil it pays, and carries the slot's row and column.
// No experience claim may come with it.
TEST_F(ConsumeItemCommandTest, AnOilDropGrantsItsOilAndPostsOneResourceClaim) {
    Show({". . .", ". . ."}, kOilDrop);
    std::vector<std::pair<int, int>> claims;
    int experienceClaims = 0;
    world.eventBus.Subscribe<ResourceClaimedEventArgs>(
        [&](engine::Object*, const ResourceClaimedEventArgs& claim) {
            EXPECT_EQ(claim.claimedItemDescription->Id(), kOilDrop);
            EXPECT_EQ(claim.GetClaimedResourceCategory(), ResourceCategory::energy);
            claims.emplace_back(claim.row, claim.column);
        });
    world.eventBus.Subscribe<ExperienceClaimedEventArgs>(
        [&](engine::Object*, const ExperienceClaimedEventArgs&) { ++experienceClaims; });
    EXPECT_TRUE(Consume());
    EXPECT_EQ(world.live().GetItemCount(oil), 2);
    EXPECT_EQ(claims, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(experienceClaims, 0);
    EXPECT_EQ(scene->Disagreements(), "");
}

TEST_F(ConsumeItemCommandTest, TheGrantIgnoresTheResourceLimit) {
    Show({". ."}, kOilDrop);
    // With 99 oil held and a limit of 100, the 2 from the drop must give 101. A grant that
    // respected the limit would stop at 100.
    world.Give(oil, 99);
    EXPECT_TRUE(Consume());
    EXPECT_EQ(world.live().GetItemCount(oil), 101);
    EXPECT_EQ(scene->Disagreements(), "");
}

// Experience is announced by its own event, so the plain resource claim must stay at zero. The
// progress of 0 is also what the command sends when it finds no level item that can report
// progress.
TEST_F(ConsumeItemCommandTest, AJournalPostsAnExperienceClaimInstead) {
    Show({". ."}, kJournal);
    int resourceClaims = 0;
    std::vector<float> progress;
    world.eventBus.Subscribe<ResourceClaimedEventArgs>(
        [&](engine::Object*, const ResourceClaimedEventArgs&) { ++resourceClaims; });
    world.eventBus.Subscribe<ExperienceClaimedEventArgs>(
        [&](engine::Object*, const ExperienceClaimedEventArgs& claim) {
            EXPECT_EQ(claim.claimedItemDescription->Id(), kJournal);
            progress.push_back(claim.levelProgress);
        });
    EXPECT_TRUE(Consume());
    EXPECT_EQ(world.live().GetItemCount(xp), 20);
    EXPECT_EQ(resourceClaims, 0);
    EXPECT_EQ(progress, std::vector<float>{0.0f});
    EXPECT_EQ(scene->Disagreements(), "");
}

// Guards the check made ahead of any placement. Without it the first crate item would take the one
// free slot before the second failed, leaving a half-dropped outcome.
TEST_F(ConsumeItemCommandTest, ACrateWithoutRoomForItsWholeOutcomeChangesNothing) {
    Show({". A3 A4", "A5 B2 B3"}, kCrate);
    ASSERT_TRUE(scene->board().GetSlot(0, 0)->item);
    // Creating does not need an empty slot: B1 takes the place of A3 on the board, so this slot
    // stays occupied.
    scene->Command<CreateSlotItemCommand>().Run(&scene->slot(1, 0), content.B(1), nullptr, nullptr);
    // Removes B3 from the last slot, which becomes the only free one on the board.
    scene->Command<DestroySlotItemCommand>().Run(&scene->slot(2, 1), nullptr, nullptr);
    // One free slot for a two-item outcome.
    const std::string before = State();
    EXPECT_FALSE(Consume());
    EXPECT_EQ(State(), before);
}

// With the crate at (0, 0) and A3 on the diagonal, the free slots at distance 1 are (1, 0) and (0,
// 1), just enough for two items. A free slot farther out must not be used.
TEST_F(ConsumeItemCommandTest, ACrateWithRoomDropsItsItemsNearestItself) {
    Show({". . .", ". A3 ."}, kCrate);
    std::vector<Slot*> dropped;
    int claims = 0;
    world.eventBus.Subscribe<ResourceClaimedEventArgs>(
        [&](engine::Object*, const ResourceClaimedEventArgs&) { ++claims; });
    scene->Command<ConsumeItemCommand>().Run(
        scene->view(0, 0), [&](const std::vector<Slot*>& slots) { dropped = slots; }, nullptr);
    ASSERT_EQ(dropped.size(), 2u);
    for (Slot* slot : dropped) EXPECT_EQ(slot->GetDistanceTo(GridPosition{0, 0}), 1);
    // Slots are reported in the order they were filled, which follows the order of the rolled ids:
    // A1 first, then B1.
    EXPECT_EQ(dropped[0]->itemDescriptionId, content.A(1));
    EXPECT_EQ(dropped[1]->itemDescriptionId, content.B(1));
    EXPECT_EQ(claims, 0) << "a consumable without rewards claims nothing";
    EXPECT_EQ(scene->Disagreements(), "");
}

// The oil drop at (0, 0) is only a bystander. The command is aimed at A1 in (1, 0), which has no
// consumable component, so neither board nor any item count may change.
TEST_F(ConsumeItemCommandTest, AnItemThatIsNoConsumableIsRefused) {
    Show({". A1"}, kOilDrop);
    bool succeeded = false;
    const std::string before = State();
    scene->Command<ConsumeItemCommand>().Run(
        scene->view(1, 0), [&](const std::vector<Slot*>&) { succeeded = true; }, nullptr);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(State(), before);
}

}  // namespace
