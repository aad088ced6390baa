// The item descriptions of the built-in bundle read through the data-asset registry, and the
// start a new profile gets from its initial items.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "board/inventory/InventoryItem.h"
#include "board/inventory/InventoryItemDescription.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "board/producers/MixerItemComponent.h"
#include "content/ContentRegistration.h"
#include "engine/log/Log.h"
#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/assets/content/DataAssetReader.h"
#include "foundation/ids/IdPoolInt32.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/json/Json.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/context/RulesDataAssets.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemDataAssets.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/ItemRecordTypes.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/items/references/InitialItemsDescription.h"
#include "state/meta_api/MetaComponentDescriptions.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/testing/TwinModelHarness.h"
#include "state/user/LocalUser.h"
#include "state/user/UserRecordTypes.h"

namespace {

using Halvorn::AssetManagement::AssetType;
using Halvorn::AssetManagement::Content::DataAssetReader;

// Reads the item descriptions from the bundle's JSON files and compares them with the numbers the
// game is designed around. For each test the fixture registers the classes, walks the description
// linker and collects every description whose class is known, and the tests then look them up by
// id or by class. Some tests go on to live objects: a new profile's item nodes are created,
// serialized, read back and turned into a LocalUser. The profile and chest tests take a
// ScopedHeldDescriptions before they create anything.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    // A file that cannot be opened adds nothing to the stream, so the caller gets an empty string
    // and not an exception.
    text << file.rdbuf();
    return text.str();
}

class BuiltInItemsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The bundle's items are of every layer's classes (the level item, the chest's board rewards).
        RegisterGameClasses();
        // All registrations have to come before LoadLinkedClasses. It passes over a link whose
        // class the registry does not know, so a class registered too late would only show up as a
        // description that a test cannot find.
        RegisterItemDataAssets();
        RegisterRulesDataAssets();
        // The console switch belongs to the whole process, which is why TearDown turns it on again
        // for the tests that follow.
        engine::Log::SetConsoleEnabled(false);
        // The creator of temporary uids is shared by the whole process. Starting it afresh is what
        // lets a test below expect -1 as the next negative id, whatever ran before.
        UniqueIdCreator::Reset();
        LoadLinkedClasses();
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Every linked description whose class the item model registers.
    void LoadLinkedClasses() {
        const std::string root = std::string(OSTREL_SOURCE_DIR) + "/content/bundle/";
        // The files are read from the source tree by path, with ".json" added to each link's Path,
        // so the catalog and the asset manager play no part in these tests.
        const auto linker =
            Halvorn::MiniJSON::Json::Deserialize(ReadFile(root + "BalanceData/DescriptionLinker.json"));
        ASSERT_TRUE(linker.IsObject());
        for (const auto& link : linker.AsObject().Find("links")->AsArray()) {
            const auto& fields = link.AsObject();
            const std::string path = fields.Find("Path")->AsString();
            const std::string typeName = fields.Find("typeName")->AsString();
            const int id = static_cast<int>(fields.Find("Id")->AsInteger());
            // Classes of other models (costs, timers) are registered by their own owners.
            if (!Halvorn::AssetManagement::DataAssetRegistry::Find(typeName))
                continue;
            // Asking for the base class Description lets this one call read files of every
            // registered description class.
            auto result =
                DataAssetReader::Read(ReadFile(root + path + ".json"), DataAssetReader::AssetNameOf(path),
                                      AssetType::Of<Halvorn::Descriptions::Description>());
            ASSERT_TRUE(result.asset) << path << ": " << result.error;
            auto* description = dynamic_cast<Halvorn::Descriptions::Description*>(result.asset.release());
            // The file's own id must match the link's, because the tests find a description by the
            // ids that the linker lists.
            ASSERT_EQ(description->Id(), id) << path;
            descriptions.Add(std::shared_ptr<Halvorn::Descriptions::Description>(description));
            ++loaded;
        }
    }

    TestItemDescriptions descriptions;
    int loaded = 0;
};

TEST_F(BuiltInItemsTest, TheCurrenciesArePermanentStacksWithTheirMessages) {
    struct Case {
        int id;
        const char* name;
        int maxCount;
        const char* notEnough;  // null: no currency component
    };
    // Each row gives the one name from which the item's texts are derived, the limit of its stack
    // and the message shown when there is too little of it.
    const Case cases[] = {
        {ItemIdConstants::COIN_CURRENCY_ID, "Coins", 0, "NotEnoughCoins"},
        {ItemIdConstants::STAR_CURRENCY_ID, "Stars", 0, "NotEnoughStars"},
        {ItemIdConstants::ENERGY_ID, "LampOil", 100, "NotEnoughEnergy"},
        {ItemIdConstants::PROMO_CASH_CURRENCY_ID, "Moonpearls", 0, "NotEnoughCash"},
        {ItemIdConstants::PAID_CASH_CURRENCY_ID, "MoonpearlsBought", 0, "NotEnoughCash"},
        {ItemIdConstants::EVENT_TOKEN_CURRENCY_ID, "Fireflies", 0, nullptr},
        {ItemIdConstants::LEVEL_ID, "WardenLevel", 0, nullptr},
        {ItemIdConstants::DAILY_REWARDS_CHEST_ID, "MorningParcel", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ItemDescription* item = descriptions.FindDescription<ItemDescription>(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name, c.name);
        EXPECT_EQ(item->displayName, c.name);
        // The keys follow from the name: for Coins the display name is "Coins" and the tooltip is
        // "CoinsTooltip".
        EXPECT_EQ(item->tooltipDescription(), std::string(c.name) + "Tooltip");
        const auto* stack = item->FindComponentDescription<StackableComponentDescription>();
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->id, 2);
        EXPECT_TRUE(stack->permanent) << "a first grant of n gives n, and the currency stays held at 0";
        EXPECT_EQ(stack->maxCount, c.maxCount);
        const auto* currency = item->FindComponentDescription<CurrencyComponentDescription>();
        // Presence is compared in both directions, so a currency component on Fireflies fails just
        // as a missing one on Coins does.
        EXPECT_EQ(currency != nullptr, c.notEnough != nullptr);
        // A mismatch has already been reported by the line above; the guard only keeps a missing
        // component from being dereferenced.
        if (currency && c.notEnough) {
            EXPECT_EQ(currency->notEnoughMessage, c.notEnough);
        }
        ASSERT_NE(item->FindComponentDescription<SpriteIconComponentDescription>(), nullptr);
    }
    // The empty item must have no components at all. The storage chest uses the same item to stand
    // for a free place, as the chest test checks.
    const ItemDescription* empty =
        descriptions.FindDescription<ItemDescription>(ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->componentDescriptions.empty());
}

TEST_F(BuiltInItemsTest, EnergyRechargesAndTheMergeChainHasItsEnd) {
    const ItemDescription* oil = descriptions.FindDescription<ItemDescription>(ItemIdConstants::ENERGY_ID);
    ASSERT_NE(oil, nullptr);
    const auto* recharge = oil->FindComponentDescription<RechargeableComponentDescription>();
    ASSERT_NE(recharge, nullptr);
    EXPECT_FLOAT_EQ(recharge->rechargeDuration, 120.0f);
    EXPECT_TRUE(recharge->autoCharge);
    EXPECT_FALSE(recharge->rechargeWhenEmpty);
    ASSERT_EQ(recharge->refillCosts.count(), 1) << "refilling is priced by the oil refill price list";
    // The description is only data, so an item is also made from it to show that it really gets
    // the live component.
    EXPECT_NE(oil->CreateItem()->FindComponent<RechargeableComponent>(), nullptr);
    const auto* rewardlet = oil->FindComponentDescription<RewardletComponentDescription>();
    ASSERT_NE(rewardlet, nullptr);
    ASSERT_EQ(rewardlet->entries.size(), 1u);
    EXPECT_EQ(rewardlet->entries[0].tag, "Consumable");

    // This family marks the end of a merge chain, so it must exist as a description and yet list
    // no items.
    const auto* end = descriptions.FindDescription<MergeableFamilyItemDescription>(
        ItemIdConstants::EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID);
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->siblingItems.empty());
}

TEST_F(BuiltInItemsTest, ANewWardenStartsWithTheCurrenciesTheLevelAndAnEmptyParcel) {
    // The description is asked for by class alone, so the test does not depend on its id.
    const InitialItemsDescription* start = descriptions.FindDescription<InitialItemsDescription>();
    ASSERT_NE(start, nullptr);
    ScopedHeldDescriptions held(descriptions);
    // The pool starts at 0 and the first uid it hands out is 1. Node i therefore has uid i + 1:
    // the coins, first in the list, get 1 and the last of the eight gets 8.
    IdPoolInt32 pool(0);
    const auto nodes = start->CreateItemNodes(pool);
    // Pairs of item id and starting count, in the order in which the nodes must come. The four
    // entries with a count of 0 still need a node, since the new profile holds those items from
    // the start.
    const std::vector<std::pair<int, int>> want = {{10031, 25}, {10032, 1}, {10033, 100}, {10034, 30},
                                                   {10035, 0},  {10036, 0}, {10014, 0},   {10003, 0}};
    // This has to be fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(nodes.size(), want.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(want[i].first);
        EXPECT_EQ(nodes[i]->id, want[i].first);
        EXPECT_EQ(nodes[i]->uid, static_cast<int>(i) + 1);
        EXPECT_EQ(ItemNodeExtensions::GetCount(*nodes[i]), want[i].second);
    }
    // SetUp reset the creator, so the first negative id it gives out is -1. Getting -1 here shows
    // that none was used while the nodes were made; their uids came from the pool.
    EXPECT_EQ(UniqueIdCreator::GetNextNegativeId(), -1) << "making the start spent no temporary uid";
}

// The second start reads what the first wrote: a new profile of the built-in bundle goes through
// the save file's serializer and builds the live player again, or every start would reject the
// save and begin anew.
TEST_F(BuiltInItemsTest, ANewProfileReadsBackIntoTheLivePlayer) {
    // The record types are registered before anything is serialized, so that each item node can
    // come back as the class it was written as, which the loop below checks.
    RegisterItemRecordTypes();
    RegisterUserRecordTypes();
    const InitialItemsDescription* start = descriptions.FindDescription<InitialItemsDescription>();
    ASSERT_NE(start, nullptr);
    ScopedHeldDescriptions held(descriptions);
    IdPoolInt32 pool(0);
    LocalUserNode record;
    record.userId = record.analyticsId = record.secret = "OfflineUserId";
    record.friendCode = "123456789";
    record.items = start->CreateItemNodes(pool);

    const auto serializer = Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    const std::string text = serializer->Serialize(&record);
    const std::unique_ptr<LocalUserNode> back = serializer->Deserialize<LocalUserNode>(text);
    ASSERT_TRUE(back) << text;
    ASSERT_EQ(back->items.size(), record.items.size());
    for (std::size_t i = 0; i < record.items.size(); ++i) {
        SCOPED_TRACE(record.items[i]->id);
        const ItemNode* read = back->items[i].get();
        const ItemNode* written = record.items[i].get();
        // The references are dereferenced so that typeid gives the dynamic classes. A node read
        // back as a plain ItemNode could still have the right id, and only this comparison would
        // notice.
        EXPECT_EQ(typeid(*read), typeid(*written));
    }

    // The live player is given the descriptions and nothing else; reading the record must work
    // without the other two arguments.
    LocalUser live(&descriptions, nullptr, nullptr);
    ASSERT_NO_THROW(live.FromNode(*back));
    // The live player and the record are compared by what they hold, as counts per description,
    // since they are objects of different kinds.
    EXPECT_EQ(CountsByDescription(live), CountsByDescription(record)) << Describe(CountsByDescription(live));
    const std::unique_ptr<Halvorn::Serialization::INode> again = live.ToNode();
    // The text written by the live player is compared with the first text as a whole, so a field
    // that is lost or altered on the way through LocalUser shows up even if no other check looks
    // at it.
    EXPECT_EQ(serializer->Serialize(again.get()), text) << "writing the loaded player changes nothing";
}

}  // namespace

namespace {

TEST_F(BuiltInItemsTest, TheStorageChestTheWorkbenchAndTheConsumablesAreAsDesigned) {
    // Taken before the chest creates its item, and kept until the end of the test.
    ScopedHeldDescriptions held(descriptions);
    const auto* chest = descriptions.FindDescription<InventoryItemDescription>(10041);
    ASSERT_NE(chest, nullptr);
    // The chest has to accept the main board, item 89999.
    EXPECT_TRUE(chest->ServesBoard(*descriptions.FindDescription<ItemDescription>(89999)));
    const auto inventory = std::dynamic_pointer_cast<InventoryItem>(chest->CreateItem());
    EXPECT_EQ(inventory->capacity(), 2) << "two free places";
    ASSERT_NE(inventory->emptyItem()->itemDescription(), nullptr);
    EXPECT_EQ(inventory->emptyItem()->itemDescription()->Id(), ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID);
    // The price asked is that of the next place beyond the two the chest begins with. It must be a
    // resource cost, here with a count of 40.
    const auto* next =
        dynamic_cast<const ResourceCostDescription*>(BuyInventorySlotCommand::NextCost(*inventory));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->count, 40);
    EXPECT_EQ(chest->stackableComponentDescription()->maxCount, 10);

    const auto* bench = descriptions.FindDescription<ItemDescription>(31031);
    ASSERT_NE(bench, nullptr);
    const auto* mixer = bench->FindComponentDescription<MixerItemComponentDescription>();
    ASSERT_NE(mixer, nullptr);
    ASSERT_EQ(mixer->recipeGenerations.size(), 4u);
    EXPECT_EQ(mixer->recipeGenerations[0].recipe.count(), 2);
    // Index 1 is the second ingredient of the second recipe; indexes count from 0 in both lists.
    EXPECT_EQ(mixer->recipeGenerations[1].recipe.resourceCosts()[1]->count, 2) << "two wax blocks";
    EXPECT_EQ(mixer->recipeGenerations[3].capacity, 3);

    // A resource of 0 marks a consumable that gives outcomes in place of a fixed reward. In this
    // table that is 30901, with two outcomes; the others have no outcomes and exactly one reward.
    struct {
        int id;
        int resource;
        int count;
        std::size_t outcomes;
    } consumables[] = {
        {30501, 10033, 2, 0}, {30504, 10033, 30, 0}, {30603, 10031, 20, 0}, {30703, 10014, 20, 0},
        {30801, 10036, 1, 0}, {30805, 10036, 35, 0}, {30901, 0, 0, 2},
    };
    for (const auto& c : consumables) {
        SCOPED_TRACE(c.id);
        const auto* item = descriptions.FindDescription<ItemDescription>(c.id);
        ASSERT_NE(item, nullptr);
        const auto* consumable = item->FindComponentDescription<ConsumableItemComponentDescription>();
        ASSERT_NE(consumable, nullptr);
        EXPECT_EQ(consumable->outcomes.size(), c.outcomes);
        if (c.resource == 0) {
            EXPECT_TRUE(consumable->rewards.empty());
            // There is no reward to compare for such an item, so the checks that read rewards[0]
            // are passed over.
            continue;
        }
        // Fatal, because the next two lines read the first reward.
        ASSERT_EQ(consumable->rewards.size(), 1u);
        EXPECT_EQ(consumable->rewards[0].resourceItemDescription.id(), c.resource);
        EXPECT_EQ(consumable->rewards[0].count, c.count);
    }
    const auto* fireflies = descriptions.FindDescription<MergeableFamilyItemDescription>(40008);
    ASSERT_NE(fireflies, nullptr);
    // The level is looked up by item id within the family: 30805, the one worth 35 of item 10036
    // in the table above, stands at level 5.
    EXPECT_EQ(fireflies->GetMergeableItemLevel(30805), 5);
}

}  // namespace
