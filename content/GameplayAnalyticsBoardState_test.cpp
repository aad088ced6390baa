// What the gameplay analytics read off a board, on small boards made of the built-in items: the
// merges and actions available, the locked slots that could be unlocked, the highest levels,
// the producers' cool-downs, the hint counters, the move log and the session's edges.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/commands/BoardEvents.h"
#include "board/loading/BoardLoaderEvents.h"
#include "board/model/BoardItem.h"
#include "board/model/BoardItemDescription.h"
#include "board/producers/GeneratorItemComponent.h"
#include "board/producers/ProduceItemCommand.h"
#include "board/testing/ManualGameClock.h"
#include "board/views/HintPlayedEventArgs.h"
#include "content/ContentRegistration.h"
#include "content/testing/BundleDatabase.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/time/SystemClock.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/json/Json.h"
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"
#include "services/analytics/testing/EventRecorder.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "state/testing/TestItemDescriptions.h"

namespace {

using namespace Halvorn;

// The tests expect levels 3, 4 and 5 from kReed3, kReed4 and kReed5, all in family 40001. kReedBed
// is the producer, the one item here that CoolDown can be used on.
constexpr int kReed1 = 30101, kReed3 = 30103, kReed4 = 30104, kReed5 = 30105, kReedBed = 31001;
constexpr int kEmpty = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;

// One cell of a one-row test board.
struct Cell {
    // The defaults describe an active, empty slot, so {} in a table row is a free cell, {kReed1,
    // true} a locked item and {kEmpty, true, true} a hidden slot with nothing in it.
    int id = kEmpty;
    bool locked = false;
    bool hidden = false;
};

// The rows of the table below read the fixture, so it is open to them.
class GameplayBoardStateTest : public ::testing::Test {
  public:
    // The suite and the clock are registered before AssignServices, because the observer is handed
    // the locator there. A failed bundle check returns early and leaves object null, which
    // TearDown allows for.
    void SetUp() override {
        ASSERT_TRUE(bundle.ready());
        world = std::make_unique<CommandWorld>(database);
        held = std::make_unique<ScopedHeldDescriptions>(*database);
        // The session id is built on this name: a later test expects it to start with "user-7-".
        world->live().userId = "user-7";
        world->locator.Register(&analytics.suite);
        world->locator.Register(&clock);
        object = engine::GameObject::Create("Observers");
        observer = object->AddComponent<GameplayAnalyticsObserver>();
        observer->AssignServices(world->locator);
    }
    // The observer goes first, while the world with its event bus and locator still exists. The
    // explicit resets matter too: left to the members' own destruction, the clock and the
    // analytics suite, declared later, would die before the world that has them registered.
    void TearDown() override {
        if (object)
            engine::DestroyImmediate(object);
        held.reset();
        world.reset();
    }

    // The id has to be in the database, since the result is dereferenced without a check.
    const ItemDescription& Description(int id) { return *database->FindDescription<ItemDescription>(id); }
    // A one-row board of the cells, entered as a session.
    std::shared_ptr<BoardItem> Enter(const std::vector<Cell>& cells) {
        std::vector<std::unique_ptr<Slot>> slots;
        for (std::size_t x = 0; x < cells.size(); ++x) {
            // The index in the list becomes the column, and the row is 0 throughout, so At(board,
            // 2) is the third cell of the list.
            auto slot = std::make_unique<Slot>(GridPosition{static_cast<int>(x), 0}, false, false);
            if (cells[x].id != kEmpty)
                slot->SetItem(Description(cells[x].id).CreateItem());
            else
                slot->SetItem(nullptr);
            // Unlock(false) is what makes a slot locked here; a cell that isn't locked keeps the
            // state from the constructor.
            if (cells[x].locked)
                slot->Unlock(false);
            slot->isHidden = cells[x].hidden;
            slots.push_back(std::move(slot));
        }
        auto boardItem = std::make_shared<BoardItem>(
            database->FindDescription<BoardItemDescription>(ItemIdConstants::MAIN_BOARD_ID));
        // The arguments are rows, then columns. The width is taken from cells because slots is
        // moved from in the same call.
        boardItem->SetBoard(std::make_unique<Board>(1, static_cast<int>(cells.size()), std::move(slots)));
        // Posted once the board is in place, as this event opens the session in which the observer
        // reads it. No exit is posted here, so calling Enter again replaces the running session.
        world->eventBus.Post(nullptr, BoardEnterEventArgs(boardItem));
        return boardItem;
    }
    Slot& At(const std::shared_ptr<BoardItem>& board, int x) { return *board->board().GetSlot(x, 0); }
    // The producer in the slot, empty, with its cycle running for that many seconds.
    void CoolDown(Slot& slot, float seconds) {
        // A failed ASSERT leaves this helper and not its caller, so a case that names a slot
        // without a producer still goes on to read the observer.
        auto* generator = slot.item->FindComponent<GeneratorItemComponent>();
        ASSERT_NE(generator, nullptr);
        // The steps below go through the generator's stackableComponent and cycleAppointment, so
        // its sibling components are attached first if that hasn't happened yet.
        if (!generator->isBound())
            generator->Attach(slot.item->FindComponent<StackableComponent>(),
                              slot.item->FindComponent<RechargeableComponent>());
        generator->stackableComponent->SetCount(0);
        // The cycle starts at the manual clock's present time and no test moves that clock, so the
        // whole duration is still left when the observer is read.
        generator->cycleAppointment->Start(clock.now, seconds, 0);
    }
    // Gives the log as JSON text for substring checks. "null" means there is no log at all, as
    // outside a session.
    std::string Moves() const {
        const auto moves = observer->movesTaken();
        return moves ? MiniJSON::Json::Serialize(MiniJSON::JsonValue(*moves)) : "null";
    }

    // Declared before database, whose initializer takes its address from this bundle; members are
    // initialized in order of declaration.
    content_testing::BundleDatabase bundle{OSTREL_BUNDLE_DIR};
    Descriptions::DescriptionDatabase* database = &bundle.database();
    std::unique_ptr<CommandWorld> world;
    std::unique_ptr<ScopedHeldDescriptions> held;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    ManualGameClock clock;
    AnalyticsTesting::RecordingSuite analytics;
    engine::GameObject* object = nullptr;
    // Belongs to object as its component, so it must not be used once TearDown has destroyed that
    // object.
    GameplayAnalyticsObserver* observer = nullptr;
};

TEST_F(GameplayBoardStateTest, TheBoardStateValues) {
    // The rows share one observer. Each row enters its own board, which starts a new session, so
    // counts from one row don't reach the next.
    struct {
        const char* name;
        std::vector<Cell> cells;
        std::function<std::string(GameplayBoardStateTest&, const std::shared_ptr<BoardItem>&)> read;
        std::string want;
    } cases[] = {
        {"two active twins: each counts the other",
         {{kReed1}, {kReed1}, {}},
         [](auto& t, auto&) {
             // The pair is counted from both sides, which makes 2 for a single possible merge.
             return std::to_string(t.observer->availableMerges()) + " " + t.observer->availableActions();
         },
         "2 Merge,SellItem"},
        {"an active item and a locked twin: one merge, and the locked slot is unlockable",
         {{kReed1}, {kReed1, true}, {}},
         [](auto& t, auto&) {
             // Here the count is 1, since the active item counts its locked twin but not the other
             // way round.
             return std::to_string(t.observer->availableMerges()) + " unlockable " +
                    std::to_string(t.observer->unlockableTiles());
         },
         "1 unlockable 1"},
        {"a hidden twin neither merges nor unlocks",
         {{kReed1}, {kReed1, true, true}},
         [](auto& t, auto&) {
             return std::to_string(t.observer->availableMerges()) + " " +
                    std::to_string(t.observer->unlockableTiles());
         },
         "0 0"},
        {"the counts of the slot kinds",
         {{kReed1}, {}, {kEmpty, true}, {kReed3, true}, {kEmpty, true, true}, {kReedBed}},
         [](auto& t, auto&) {
             // The six cells split into 1 empty, 2 locked, 1 hidden and 2 filled. The locked Reed
             // counts as locked and not as filled, the hidden slot is left out of the locked ones,
             // and the generator is one of the two filled.
             auto& o = *t.observer;
             return "empty " + std::to_string(o.emptyTiles()) + " locked " + std::to_string(o.lockCount()) +
                    " hidden " + std::to_string(o.curtainCount()) + " filled " +
                    std::to_string(o.filledTilesByItem()) + " generators " +
                    std::to_string(o.generatorCount());
         },
         "empty 1 locked 2 hidden 1 filled 2 generators 1"},
        {"levels 3, 5 and 4 of one family: 5",
         {{kReed3}, {kReed5}, {kReed4}},
         [](auto& t, auto&) {
             // The highest level stands in the middle, so taking the first or the last item of the
             // family would give 3 or 4 and fail.
             return MiniJSON::Json::Serialize(MiniJSON::JsonValue(t.observer->maxLevelInFamily())) + " max " +
                    std::to_string(t.observer->maxItemLevel());
         },
         R"({"40001":5} max 5)"},
        {"no item in an active slot: the highest level reads 0",
         {{}, {kReed4, true}},
         [](auto& t, auto&) {
             // The locked item's level 4 is ignored, and with no active item there is no action to
             // offer either.
             return std::to_string(t.observer->maxItemLevel()) + " '" + t.observer->availableActions() + "'";
         },
         "0 ''"},
        {"a producer cooling down for 62.4 s",
         {{kReedBed}, {}},
         [](auto& t, auto& board) {
             t.CoolDown(t.At(board, 0), 62.4f);
             return t.observer->coolDownTimeLeft();
         },
         "generator-id-31001:62"},
        {"two producers cooling down",
         {{kReedBed}, {kReed1}, {kReedBed}},
         [](auto& t, auto& board) {
             // 62.4 reads as 62 and 10.6 as 11, so seconds are rounded to the nearest and not cut
             // off. The label comes from the item's id, so two producers of one kind give the same
             // label twice, in slot order.
             t.CoolDown(t.At(board, 0), 62.4f);
             t.CoolDown(t.At(board, 2), 10.6f);
             return t.observer->coolDownTimeLeft();
         },
         "generator-id-31001:62, generator-id-31001:11"},
        {"two curtains lifted during the session",
         {{kReed1, true, true}, {kReed3, true, true}, {kEmpty, true, true}},
         [](auto& t, auto& board) {
             // Two of three hidden slots are shown. The expected 2 is the number lifted since
             // entry, while one curtain still remains.
             t.At(board, 0).Show(true);
             t.At(board, 1).Show(true);
             return std::to_string(t.observer->curtainCleared());
         },
         "2"},
        {"the board's type and the inventory of a player without one",
         {{kReed1}},
         [](auto& t, auto&) { return t.observer->boardType() + " '" + t.observer->inventorySlot() + "'"; },
         "Regular ''"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept in a local because the reading function goes through this board's slots.
        const auto board = Enter(c.cells);
        EXPECT_EQ(c.read(*this, board), c.want);
    }
}

TEST_F(GameplayBoardStateTest, AMergeOfTheHintedPairRaisesHintFollowedAndAnotherDoesNot) {
    const auto board = Enter({{kReed1}, {kReed1}, {kReed1}, {kReed1}});
    // Events are posted by hand and no merge command runs, so the slots keep their items and can
    // be named again below.
    world->eventBus.Post(nullptr, HintPlayedEventArgs({&At(board, 0), &At(board, 1)}));
    world->eventBus.Post(nullptr, ItemsMergedEventArgs(&At(board, 3), &At(board, 2)));
    EXPECT_EQ(observer->hintFollowed, 0);
    // The hint named slots 0 and 1 and the merge names 1 and 0: the pair counts as followed in
    // either order. mergeCounts takes in both merges, hinted or not.
    world->eventBus.Post(nullptr, ItemsMergedEventArgs(&At(board, 1), &At(board, 0)));
    EXPECT_EQ(observer->hintAppeared, 1);
    EXPECT_EQ(observer->hintFollowed, 1);
    EXPECT_EQ(observer->mergeCounts, 2);
}

TEST_F(GameplayBoardStateTest, TheMoveLogNumbersFromZeroAndAMoveOfSeveralItemsHasNoPosition) {
    const auto board = Enter({{kReed1}, {kReed3}, {}});
    // One event with two slots gives one move, yet itemsGenerated rises by 2, because it counts
    // items. The ids, names and levels are joined with commas, and row and column become -1.
    world->eventBus.Post(nullptr, ItemsGeneratedEventArgs({&At(board, 0), &At(board, 1)}));
    world->eventBus.Post(nullptr, ItemsMergedEventArgs(&At(board, 1), &At(board, 0)));
    EXPECT_EQ(observer->itemsGenerated, 2);
    const std::string moves = Moves();
    // The timestamp can be a fixed number because the test leaves the manual clock alone.
    EXPECT_NE(moves.find(R"({"moveNumber":0,"action":"Generate","actionTimestamp":1798279200,)"),
              std::string::npos)
        << moves;
    EXPECT_NE(
        moves.find(
            R"("itemId":"30101,30103","itemName":"ReedStalk,ReedTwine","itemLevel":"1,3","row":-1,"column":-1})"),
        std::string::npos)
        << moves;
    EXPECT_NE(moves.find(R"({"moveNumber":1,"action":"Merge")"), std::string::npos) << moves;
    // The merge is logged at column 1 with item 30103, which is the slot passed first to the
    // event.
    EXPECT_NE(moves.find(R"("itemId":"30103","itemName":"ReedTwine","itemLevel":"3","row":0,"column":1})"),
              std::string::npos)
        << moves;
}

TEST_F(GameplayBoardStateTest, ASecondEntryWithoutAnExitStartsANewSessionAndSendsNoExit) {
    Enter({{kReed1}, {kReed1}});
    // A merge without slots must be tolerated. It gives the first session activity that the second
    // must not inherit.
    world->eventBus.Post(nullptr, ItemsMergedEventArgs(nullptr, nullptr));
    // Copied, so that the old id is still there to compare after the second entry.
    const std::string first = observer->boardSessionId();
    // rfind with position 0 tests for a prefix. The seven characters of "user-7-" are followed by
    // 36 more, 43 in all.
    EXPECT_EQ(first.rfind("user-7-", 0), 0u) << first;
    EXPECT_EQ(first.size(), std::string("user-7-").size() + 36);
    Enter({{kReed3}});
    EXPECT_NE(observer->boardSessionId(), first);
    EXPECT_EQ(observer->mergeCounts, 0) << "the counters start again";
    // Each entry sends boardJoin and then inventorySlot. An exit for the replaced session would
    // show up between the two pairs.
    EXPECT_EQ(analytics.recorder->Names(), "boardJoin inventorySlot boardJoin inventorySlot");
}

TEST_F(GameplayBoardStateTest, MovesOutsideASessionAreIgnoredAndTheValuesReadEmpty) {
    // No board has been entered, so these events must change no counter, and the readings below
    // must give zero or empty text instead of reaching for a board.
    world->eventBus.Post(nullptr, ItemsMergedEventArgs(nullptr, nullptr));
    world->eventBus.Post(nullptr, ItemsGeneratedEventArgs({}));
    EXPECT_EQ(observer->mergeCounts, 0);
    EXPECT_EQ(Moves(), "null");
    EXPECT_EQ(observer->boardType(), "");
    EXPECT_EQ(observer->emptyTiles(), 0);
    EXPECT_EQ(observer->availableActions(), "");
    EXPECT_EQ(analytics.recorder->Names(), "");
}

}  // namespace
