/*
 * Checks the live player model by changing one user through descriptions, live items or a loaded
 * record, then comparing its counts, its stored items in order and the events it raised. The
 * fixture supplies a description registry, a user built on it and a log subscribed to that user
 * before a test body runs; a user made inside a test is not logged. Temporary uids come from a
 * static counter shared by the tests, so it is reset before each one, and values such as -1 and -2
 * follow from the order in which uids are read.
 */
#include "state/user/LocalUser.h"

#include <gtest/gtest.h>

#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/util/Exceptions.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/meta_api/IPlayerLevelItem.h"
#include "state/requirements/testing/FakeRequirementContext.h"
#include "state/testing/TestItemClasses.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUserNode.h"

namespace {

// Records every item event as (description id, units, still held at the time of the event).
struct EventLog {
    struct Entry {
        std::string kind;
        int id;
        // Holds the count passed with the event, which can differ from the change in the stack:
        // adding 5 to 10 under a limit of 12 logs 5, although only 2 fit.
        int count;
        bool held;
        // Comparing all four fields lets a test match the whole log at once, so a missing, extra
        // or reordered event fails too.
        bool operator==(const Entry&) const = default;
    };
    // The handlers capture this and are not unsubscribed here, so a log must stay at its address
    // and outlive the last event of its user.
    explicit EventLog(LocalUser& user) : user(user) {
        user.AddItemEvent.Add(
            [this](const LocalUser::ItemPtr& item, int count) { Record("add", item, count); });
        user.SubtractItemEvent.Add(
            [this](const LocalUser::ItemPtr& item, int count) { Record("sub", item, count); });
    }
    // Looks the item up by pointer while the event is being raised, so held tells whether the
    // handler runs before or after the item leaves the store.
    void Record(const std::string& kind, const LocalUser::ItemPtr& item, int count) {
        const auto& held = this->user.items();
        entries.push_back({kind, item->itemDescription()->Id(), count,
                           std::find(held.begin(), held.end(), item) != held.end()});
    }
    LocalUser& user;
    std::vector<Entry> entries;
};

class LocalUserTest : public ::testing::Test {
  protected:
    void SetUp() override { UniqueIdCreator::Reset(); }

    // Members are initialised in this order: the references below point into the registry, the
    // user takes its address, and the log subscribes to the user.
    TestItemDescriptions descriptions;
    ItemDescription& energy = descriptions.AddStackable(10033, "LampOil", 12, true);
    // A limit of 0 does not clamp, and the last argument decides whether an emptied stack stays
    // held: lamp oil does, reeds do not.
    ItemDescription& reeds = descriptions.AddStackable(30101, "ReedStalk", 0, false);
    ItemDescription& crate = descriptions.AddItem(30901, "SupplyCrate");
    LocalUser user{&descriptions, nullptr, nullptr};
    EventLog log{user};
};

TEST_F(LocalUserTest, TheConstructorBindsTheRequirementContext) {
    FakeRequirementContext context;
    LocalUser bound(&descriptions, nullptr, &context);
    EXPECT_EQ(bound.GetDefaultRequirementContext(), &context);
    EXPECT_EQ(bound.GetName(), "");
}

// From 10, adding 5 would give 15 and is cut to 12; ignoring the limit then gives 12 + 5 = 17 in
// the same single item.
TEST_F(LocalUserTest, AddingToAHeldStackRespectsTheLimitUnlessIgnored) {
    user.AddItem(energy, 10, false);
    log.entries.clear();
    user.AddItem(energy, 5, false);
    EXPECT_EQ(user.GetItemCount(energy), 12);
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"add", 10033, 5, true}}));
    user.AddItem(energy, 5, true);
    EXPECT_EQ(user.GetItemCount(energy), 17);
    EXPECT_EQ(user.items().size(), 1u);
}

// A new reeds stack starts at 1, so adding the count on top of it would give 6 for the first row
// and 2 for the last. The limit still applies to a new stack: 20 lamp oil becomes 12 unless it is
// ignored.
TEST_F(LocalUserTest, AddingAStackNotHeldLeavesExactlyTheCount) {
    struct Case {
        ItemDescription* description;
        int count;
        bool ignoreLimit;
        int want;
    };
    const Case cases[] = {{&reeds, 5, false, 5},
                          {&energy, 5, false, 5},
                          {&energy, 20, false, 12},
                          {&energy, 20, true, 20},
                          {&reeds, 1, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description->name + " " + std::to_string(c.count));
        // A new user for each row keeps the stack from being held already, which would test growth
        // instead of creation.
        LocalUser fresh(&descriptions, nullptr, nullptr);
        auto touched = fresh.AddItem(*c.description, c.count, c.ignoreLimit);
        ASSERT_EQ(touched.size(), 1u);
        EXPECT_EQ(touched[0]->GetCount(), c.want);
        EXPECT_EQ(touched[0]->owner, &fresh);
    }
}

TEST_F(LocalUserTest, NonStackableUnitsAreSeparateItemsWithoutUidsUntilRead) {
    auto touched = user.AddItem(crate, 3, false);
    ASSERT_EQ(touched.size(), 3u);
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>(3, {"add", 30901, 1, true})));
    // peekUid reads without assigning, so 0 means that no uid has been taken yet.
    for (const auto& item : touched) EXPECT_EQ(item->peekUid(), 0);
    // Uids follow the order of reading, not of storing: the second crate is read first and gets
    // -1.
    EXPECT_EQ(touched[1]->uid(), -1);
    EXPECT_EQ(user.GetItemCount(crate), 3);
    EXPECT_TRUE(user.AddItem(crate, 0, false).empty());
}

TEST_F(LocalUserTest, RemovingSingleItemsTakesThemInStoreOrderAndRefusesAShortage) {
    auto touched = user.AddItem(crate, 5, false);
    log.entries.clear();
    // The shortage is found before anything is taken, so asking for 6 of 5 leaves the store and
    // the log untouched.
    EXPECT_FALSE(user.TryRemoveItem(crate, 6, false));
    EXPECT_EQ(user.items().size(), 5u);
    EXPECT_TRUE(log.entries.empty());

    EXPECT_TRUE(user.TryRemoveItem(crate, 3, false));
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>(3, {"sub", 30901, 1, true})))
        << "each event comes while its item is still held";
    ASSERT_EQ(user.FindItems(30901).size(), 2u);
    // The first three crates are gone, so the lookup by id now gives the fourth, at index 3.
    EXPECT_EQ(user.FindItem(30901), touched[3]);
    EXPECT_TRUE(user.TryRemoveItem(crate, 0, false));
}

TEST_F(LocalUserTest, AnItemIsStoredOnceAndCanBeStoredAgainAfterItsRemoval) {
    auto first = user.CreateItem(crate);
    auto second = user.CreateItem(crate);
    // CreateItem has already stored this item, so storing it again must change neither the item
    // list nor the lookup by id.
    user.StoreItem(30901, first);
    EXPECT_EQ(user.items(), (std::vector<LocalUser::ItemPtr>{first, second}));
    EXPECT_EQ(user.FindItems(30901).size(), 2u);

    EXPECT_TRUE(user.Remove(first));
    EXPECT_FALSE(user.Remove(first));
    EXPECT_EQ(user.FindItems(30901), (std::vector<LocalUser::ItemPtr>{second}));
    // A removed item that is stored again goes to the end, in the item list and in the lookup by
    // id alike.
    user.StoreItem(30901, first);
    EXPECT_EQ(user.items(), (std::vector<LocalUser::ItemPtr>{second, first}));
    EXPECT_EQ(user.FindItems(30901), (std::vector<LocalUser::ItemPtr>{second, first}));

    EXPECT_TRUE(user.Remove(second));
    EXPECT_TRUE(user.Remove(first));
    EXPECT_FALSE(user.HasItem(30901));
    EXPECT_TRUE(user.items().empty());
}

// Both removals take the stack from 4 to 0 and raise their event while it is held. The reeds then
// leave the store, while the lamp oil stays at 0, where removing one more unit is refused.
TEST_F(LocalUserTest, EmptyingAStackDropsItUnlessPermanent) {
    user.AddItem(reeds, 4, false);
    user.AddItem(energy, 4, false);
    log.entries.clear();
    EXPECT_TRUE(user.TryRemoveItem(reeds, 4, false));
    EXPECT_FALSE(user.HasItem(30101));
    EXPECT_EQ(user.FindItem(30101), nullptr);
    EXPECT_TRUE(user.FindItems(30101).empty());
    EXPECT_TRUE(user.TryRemoveItem(energy, 4, false));
    EXPECT_TRUE(user.HasItem(energy));
    EXPECT_EQ(user.GetItemCount(energy), 0);
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"sub", 30101, 4, true}, {"sub", 10033, 4, true}}));
    EXPECT_FALSE(user.TryRemoveItem(energy, 1, false));
}

// Reading the uid takes -1 from the counter, and removal gives it back. A second removal and a
// null item both return false.
TEST_F(LocalUserTest, RemovingAnItemReleasesItsUid) {
    auto item = user.AddItem(crate, 1, false)[0];
    EXPECT_EQ(item->uid(), -1);
    EXPECT_TRUE(user.TryRemoveItem(item));
    EXPECT_FALSE(user.TryRemoveItem(item));
    EXPECT_FALSE(user.TryRemoveItem(LocalUser::ItemPtr{}));
    // The counter still stands at the released id, so it is handed out again.
    auto other = user.AddItem(crate, 1, false)[0];
    EXPECT_EQ(other->uid(), -1);
    EXPECT_EQ(log.entries.back(), (EventLog::Entry{"add", 30901, 1, true}));
}

// Unlike TryRemoveItem, subtracting 5 from 3 succeeds, stops at 0 and keeps even a stack that is
// not permanent. The event carries the requested 5, not the 3 units that were there.
TEST_F(LocalUserTest, SubtractingKeepsTheItemAtZero) {
    auto item = user.AddItem(reeds, 3, false)[0];
    log.entries.clear();
    EXPECT_TRUE(user.TrySubtractItem(item, 5, false));
    EXPECT_EQ(item->GetCount(), 0);
    EXPECT_TRUE(user.HasItem(reeds));
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"sub", 30101, 5, true}}));
    // An item that this user does not hold is refused, even though its description matches a held
    // one.
    EXPECT_FALSE(user.TrySubtractItem(reeds.CreateItem(), 1, false));
}

// The new item starts at 1, so the first call stores it and grows it to 3 with a single event of
// 1. The second call finds it held, grows it to 5 and logs the 2 units added.
TEST_F(LocalUserTest, AddingALiveItemStoresItOrGrowsTheHeldOne) {
    auto item = reeds.CreateItem();
    user.AddItem(item, 2, false);
    EXPECT_EQ(item->GetCount(), 3) << "a live item's own stack grows";
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"add", 30101, 1, true}}));
    user.AddItem(item, 2, false);
    EXPECT_EQ(item->GetCount(), 5);
    EXPECT_EQ(log.entries.back(), (EventLog::Entry{"add", 30101, 2, true}));
    EXPECT_EQ(user.items().size(), 1u);
}

TEST_F(LocalUserTest, FindOrCreateMakesOneItemWithItsStartingStack) {
    auto first = user.FindOrCreateItem(energy);
    EXPECT_EQ(user.FindOrCreateItem(energy), first);
    EXPECT_EQ(first->GetCount(), 0);
    // A permanent stack starts at 0, yet its creation is logged with a count of 1; the single
    // entry also shows that the second call created nothing.
    EXPECT_EQ(log.entries, (std::vector<EventLog::Entry>{{"add", 10033, 1, true}}));
    user.CreateItem(crate);
    EXPECT_EQ(log.entries.size(), 1u) << "creating by description raises nothing";
}

TEST_F(LocalUserTest, TypedLookups) {
    TestBoardItemDescription board;
    board.id = 89999;
    user.AddItem(reeds, 1, false);
    user.CreateItem(board);
    EXPECT_TRUE(user.HasItem<TestBoardItem>());
    // The id is held but its item has another class, so a typed lookup gives null instead of a
    // wrong cast.
    EXPECT_EQ(user.FindItem<TestBoardItem>(30101), nullptr);
    std::shared_ptr<TestBoardItem> found;
    EXPECT_TRUE(user.TryFindItem<TestBoardItem>(89999, found));
    EXPECT_EQ(user.FindItemByDescriptionType<TestBoardItemDescription>(), found);
    // The extra parentheses keep the macro from splitting its arguments at the comma between the
    // template parameters.
    EXPECT_EQ((user.FindItemByDescriptionType<TestBoardItemDescription, TestBoardItem>()), found);
    EXPECT_EQ(user.FindItemsByDescriptionType<ItemDescription>().size(), 2u);
    EXPECT_EQ(
        user.FindItem<BaseItem>([](const BaseItem& item) { return item.itemDescription()->Id() == 30101; }),
        user.FindItem(30101));
    EXPECT_EQ(user.FindItems<BaseItem>().size(), 2u);
}

class LevelItem : public BaseItem, public IPlayerLevelItem {
  public:
    using BaseItem::BaseItem;
    int level() const override { return 4; }
};
// Overriding CreateItem is what makes the user's creation by description produce an item with a
// level; without such an item the level is 0.
class LevelDescription : public ItemDescription {
  public:
    std::shared_ptr<BaseItem> CreateItem() const override { return std::make_shared<LevelItem>(this); }
};

TEST_F(LocalUserTest, TheLevelIsThatOfThePlayerLevelItem) {
    EXPECT_EQ(user.GetLevel(), 0);
    auto level = std::make_shared<LevelDescription>();
    level->id = 10014;
    user.CreateItem(descriptions.Add(level));
    EXPECT_EQ(user.GetLevel(), 4);
}

TEST_F(LocalUserTest, FromNodeKeepsSavedUidsAndFallsBackToTheUserId) {
    // Takes an id before the load, so FromNode meets a counter that has already moved.
    UniqueIdCreator::GetNextNegativeId();
    auto node = std::make_shared<LocalUserNode>();
    node->userId = "OfflineUserId";
    node->secret = "ref";
    node->debugTimeOffset = 30.0f;
    auto saved = [](int id, int uid) {
        auto record = std::make_shared<ItemNode>();
        record->id = id;
        record->uid = uid;
        return record;
    };
    auto stack = std::make_shared<StackableComponentNode>();
    // The stack's component has id 2, so this record is matched to it when the item is built.
    stack->id = 2;
    stack->count = 40;
    auto oil = saved(10033, 5);
    oil->components = {stack};
    node->items = {oil, saved(30901, -3), saved(30901, -1)};

    LocalUser loaded(&descriptions, nullptr, nullptr);
    loaded.FromNode(*node);
    // The record has no analytics id, so the user id takes its place.
    EXPECT_EQ(loaded.analyticsId, "OfflineUserId");
    EXPECT_EQ(loaded.secret, "ref");
    EXPECT_FLOAT_EQ(loaded.timeOffset, 30.0f);
    ASSERT_EQ(loaded.items().size(), 3u);
    EXPECT_EQ(loaded.items()[0]->uid(), 5);
    EXPECT_EQ(loaded.GetItemCount(energy), 40) << "a saved count above the limit survives loading";
    // Items keep the order of their records, so the first crate found is the one saved with -3.
    EXPECT_EQ(loaded.FindItem(30901)->uid(), -3);
    EXPECT_EQ(loaded.items()[0]->owner, &loaded);
    EXPECT_EQ(crate.CreateItem()->uid(), -2) << "the counter was reset, and -1 is taken by a saved item";
}

// An id missing from the registry and a node of the wrong class fail with different exceptions.
TEST_F(LocalUserTest, FromNodeFailsOnAnUnknownDescriptionOrRecordKind) {
    auto node = std::make_shared<LocalUserNode>();
    auto unknown = std::make_shared<ItemNode>();
    unknown->id = 55555;
    node->items = {unknown};
    LocalUser loaded(&descriptions, nullptr, nullptr);
    EXPECT_THROW(loaded.FromNode(*node), Halvorn::InvalidOperationException);
    EXPECT_THROW(loaded.FromNode(ItemNode{}), Halvorn::InvalidCastException);
}

TEST_F(LocalUserTest, ToNodeWritesEveryItem) {
    user.userId = "u";
    user.AddItem(reeds, 2, false);
    user.AddItem(crate, 1, false);
    std::unique_ptr<Halvorn::Serialization::INode> written = user.ToNode();
    // The cast pointer only borrows the node; written stays its owner and must live until the last
    // check.
    auto* node = dynamic_cast<LocalUserNode*>(written.get());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->userId, "u");
    EXPECT_FALSE(node->gameVersion.has_value());
    ASSERT_EQ(node->items.size(), 2u);
    // A record written with an unread uid of 0 would not match the value that uid() returns here.
    EXPECT_EQ(node->items[0]->uid, user.items()[0]->uid());
}

}  // namespace
