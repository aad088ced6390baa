// Consumables on a board screen: a tap on the selected consumable uses it up, its icons fly and
// the consumption is posted before it leaves the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/commands/SlotItemCommands.h"
#include "board/consumables/ConsumableBehaviour.h"
#include "board/consumables/IConsumableRewardletsManager.h"
#include "board/consumables/ItemConsumedEventArgs.h"
#include "board/templates/ItemFeatureParts.h"
#include "board/testing/BoardScreenFixture.h"
#include "board/views/BoardItemDisplay.h"
#include "foundation/events/EventBus.h"
#include "state/items/ItemIdConstants.h"

namespace {

constexpr int kOilDrop = 30501;

// Stands in for the icon effects and records the name of each consumed item, so a test can check
// that the effect was asked for once.
class FakeRewardlets : public engine::Object, public IConsumableRewardletsManager {
  public:
    std::vector<std::string> played;
    void CreateEnqueueAndPlay(const ItemDescription& itemDescription, engine::Vector3) override {
        played.push_back(itemDescription.name);
    }
};

// Sets up an open board with an oil drop worth 2 oil at (0, 0) and a plain A1 at (1, 0). The
// events list collects notifications in the order they arrive.
struct ConsumableBehaviourTest : BoardScreenFixture {
    ItemDescription& oil = world.descriptions.AddStackable(ItemIdConstants::ENERGY_ID, "Oil", 100, true);
    FakeRewardlets rewardlets;
    std::vector<std::string> events;

    ConsumableBehaviourTest() {
        // Added before the screen opens, so that the item views built from then on can carry the
        // consumable behaviour.
        ItemFeatureParts::Add();
        ItemDescription& drop = world.descriptions.AddItem(kOilDrop, "OilDrop");
        auto consumable = std::make_shared<ConsumableItemComponentDescription>();
        consumable->id = 6;
        ResourceRewardDescription reward;
        reward.resourceItemDescription = &oil;
        reward.count = 2;
        consumable->rewards.push_back(reward);
        drop.componentDescriptions.push_back(consumable);
        world.locator.Register(&rewardlets);
        world.eventBus.Subscribe<ItemConsumedEventArgs>(
            [this](engine::Object*, const ItemConsumedEventArgs& args) {
                events.push_back("consumed " + args.itemDescription->name);
            });
        content.AddBoard({". A1 .", ". . ."});
        Open();
        world.validation->GetCommand<CreateSlotItemCommand>().Run(&slot(0, 0), kOilDrop, nullptr, nullptr);
        Frame();
    }
    ~ConsumableBehaviourTest() override {
        ItemFeatureParts::Remove();
        // The world belongs to the base class and outlives the fake, so its locator must let go of
        // the fake before this object's members are destroyed.
        world.locator.Unregister(&rewardlets);
    }
};

// The first tap only selects, so the drop must still be there after it. The second one consumes:
// oil goes from 0 to 2, the slot and the player's items lose the drop, and OnConsumed arrives
// before the posted event.
TEST_F(ConsumableBehaviourTest, ATapOnTheSelectedOilDropGivesItsOilAndTakesItOffTheBoard) {
    auto* behaviour = view(0, 0)->itemDisplay->gameObject()->GetComponent<ConsumableBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    behaviour->OnConsumed.Add([this] { events.push_back("OnConsumed"); });
    Tap(0, 0);
    Frame();
    EXPECT_EQ(idAt(0, 0), kOilDrop) << "the tap that selects it does not use it";
    Tap(0, 0);
    Frame();
    EXPECT_EQ(world.live().GetItemCount(oil), 2);
    EXPECT_EQ(idAt(0, 0), ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
    EXPECT_TRUE(world.live().FindItems(kOilDrop).empty());
    EXPECT_EQ(rewardlets.played, std::vector<std::string>{"OilDrop"});
    EXPECT_EQ(events, (std::vector<std::string>{"OnConsumed", "consumed OilDrop"}));
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(ConsumableBehaviourTest, AConsumableOnALockedSlotIgnoresTaps) {
    auto* behaviour = view(0, 0)->itemDisplay->gameObject()->GetComponent<ConsumableBehaviour>();
    slot(0, 0).Unlock(false);
    // Called directly, past the tap listener and the selection, so that the handler's own lock
    // check is what refuses.
    behaviour->CreateOutcomeAndDestroy();
    EXPECT_EQ(world.live().GetItemCount(oil), 0);
    EXPECT_EQ(idAt(0, 0), kOilDrop);
}

// The view of A1 does have the behaviour, but disabled and so not listening. Two taps are made
// because the second is the one that would consume an enabled item.
TEST_F(ConsumableBehaviourTest, OnlyConsumablesCarryAnEnabledBehaviour) {
    auto* behaviour = view(1, 0)->itemDisplay->gameObject()->GetComponent<ConsumableBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_FALSE(behaviour->enabled());
    Tap(1, 0);
    Tap(1, 0);
    Frame();
    EXPECT_EQ(idAt(1, 0), TestBoardContent::A(1));
}

}  // namespace
