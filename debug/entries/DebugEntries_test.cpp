// The entries the debug menu offers: their titles and tabs, their injection, and what the acting
// ones change on the live player and on the save record alike (and what a text they cannot use
// leaves unchanged).
#include <gtest/gtest.h>

#include <functional>

#include "debug/entries/BoardDebugEntries.h"
#include "debug/entries/GeneralDebugEntries.h"
#include "debug/entries/MetaDebugEntries.h"
#include "debug/menu/DebugEntryView.h"
#include "debug/testing/DebugMenuWorld.h"
#include "engine/log/Log.h"
#include "foundation/locator/ServiceNotFoundException.h"
#include "meta/areas/AreaController.h"
#include "meta/events/TimedEventItemDescription.h"
#include "state/meta_api/AreaItems.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "ui/views/testing/FakeLocalization.h"

namespace {

// Keeps the debug flag in a plain field, so a test can read back what the toggle entry wrote
// through the setter and flip it again from a known start of false.
class AsteriskLocalization : public ui_testing::FakeLocalization {
  public:
    bool asterisks = false;
    bool debug() const override { return asterisks; }
    void debug(bool value) override { asterisks = value; }
};

using EntryFactory = std::function<std::shared_ptr<DebugEntry>()>;

// Runs entries against one DebugMenuWorld, which holds a live player and a save record of the same
// player. Tests act through the menu's rows or directly on an entry, then compare both models,
// because a change that reaches only one of them is the failure they look for.
class DebugEntriesTest : public ::testing::Test {
  protected:
    // The event entry builds its title from this name, so it has to be set before the titles are
    // compared.
    DebugEntriesTest() { festival.name = "FireflyFestival"; }

    // Opens the menu over the entries and gives the user entries the player, as the main
    // controller's user-ready event would.
    void Open(const std::vector<std::shared_ptr<DebugEntry>>& entries) {
        // The rows are built first and the user is handed over afterwards. Entries that are not
        // UserDebugEntry fail the cast and are passed over.
        world.Open(entries);
        for (const auto& entry : entries)
            if (auto* userEntry = dynamic_cast<UserDebugEntry*>(entry.get()))
                userEntry->OnUserReady(world.accountManager.localUser);
    }
    // Gives the live count first and the saved count second. Expecting a pair such as (7, 7)
    // therefore checks the amount and the agreement of the two models in one comparison.
    std::pair<int, int> Held(const ItemDescription& description) {
        return {world.live().GetItemCount(description),
                LocalUserNodeExtensions::GetItemCount(world.save(), description)};
    }

    // The world has to stay declared above coins: members are initialized in order of declaration,
    // and coins binds to an item that the world's content owns.
    DebugMenuWorld world;
    ItemDescription& coins = *world.content.coins;
    TimedEventItemDescription festival;
};

// Walks a table of entries, each built without a menu, to check title, tab and the refusal to be
// injected without a debug service. The asterisk toggle is handled after the loop because it is
// the exception to that last rule.
TEST_F(DebugEntriesTest, EveryEntryHasItsTitleAndTabAndNeedsTheDebugServiceButTheAsteriskToggle) {
    ItemDescription& oil = world.descriptions.AddStackable(10033, "LampOil", 100, true);
    // Each case holds a factory instead of a finished entry, so an entry is made inside the loop,
    // under the trace that names it. The factories that capture by reference use coins, oil or
    // festival, which outlive the table.
    struct {
        EntryFactory make;
        std::string title;
        DebugGroup group;
    } cases[] = {
        {[] { return std::make_shared<DeleteAllPreferencesDebugEntry>(); }, "Delete all preferences",
         DebugGroup::General},
        {[] { return std::make_shared<FakeAssetDownloadDebugEntry>(); }, "Fake Asset Download",
         DebugGroup::General},
        {[] { return std::make_shared<SkipTutorialDebugEntry>(); }, "Skip Tutorial", DebugGroup::General},
        {[] { return std::make_shared<ResetGameDebugEntry>(); }, "Reset Game", DebugGroup::General},
        {[] { return std::make_shared<ResetGameTimeOffsetDebugEntry>(); }, "Reset Time", DebugGroup::General},
        {[] { return std::make_shared<OffsetGameTimeDebugEntry>(3600, "1 hour"); }, "Add 1 hour",
         DebugGroup::General},
        {[] { return std::make_shared<GenerateTestCrashDebugEntry>(); }, "Generate test crash",
         DebugGroup::General},
        {[] { return std::make_shared<SetGenericItemCountDebugEntry>(); }, "Add Item", DebugGroup::General},
        {[] { return std::make_shared<ThrowExceptionDebugEntry>(DebugGroup::InGame); }, "Throw exception",
         DebugGroup::InGame},
        {[] { return std::make_shared<ThrowLongStacktraceExceptionDebugEntry>(DebugGroup::General); },
         "Throw long stacktrace exception", DebugGroup::General},
        {[] { return std::make_shared<SetGameQualityDebugEntry>(DebugGroup::General); }, "Game Quality",
         DebugGroup::General},
        {[] { return std::make_shared<ToggleDebugChannelDebugEntry>(DebugGroup::Meta); }, "Debug Channels",
         DebugGroup::Meta},
        {[&] { return std::make_shared<SetItemCountDebugEntry>(DebugGroup::General, coins); },
         "Set Coins Count", DebugGroup::General},
        {[&] { return std::make_shared<SetItemCountToZeroDebugEntry>(DebugGroup::General, oil); },
         "Set LampOil Count to 0", DebugGroup::General},
        {[] { return std::make_shared<AddItemDebugEntry>(DebugGroup::General); }, "Add Item By ID",
         DebugGroup::General},
        {[&] { return std::make_shared<AddItemCountDebugEntry>(DebugGroup::General, coins, 100); },
         "Add 100 Coins", DebugGroup::General},
        {[] { return std::make_shared<AddBoardItemDebugEntry>(DebugGroup::InGame); }, "Add board Item by ID",
         DebugGroup::InGame},
        {[] { return std::make_shared<AddOrderItemsDebugEntry>(DebugGroup::InGame); }, "Add Order Items",
         DebugGroup::InGame},
        {[] { return std::make_shared<ForceGeneratorRefillDebugEntry>(DebugGroup::InGame); },
         "Refill generator", DebugGroup::InGame},
        {[] { return std::make_shared<ToggleSlotCurtainDebugEntry>(DebugGroup::InGame); },
         "Toggle slot curtain", DebugGroup::InGame},
        {[] { return std::make_shared<UnlockItemDebugEntry>(DebugGroup::InGame); }, "Toggle slot lock",
         DebugGroup::InGame},
        {[] { return std::make_shared<RemoveItemDebugEntry>(DebugGroup::InGame); }, "Clear slot",
         DebugGroup::InGame},
        {[] { return std::make_shared<UnlockBoardDebugEntry>(DebugGroup::InGame); }, "Unlock board",
         DebugGroup::InGame},
        {[] { return std::make_shared<RevealBoardDebugEntry>(DebugGroup::InGame); }, "Reveal board",
         DebugGroup::InGame},
        {[] { return std::make_shared<ShowViewDebugEntry>("Views/Meta/HomeView.asset"); },
         "Show View: HomeView", DebugGroup::Meta},
        {[&] { return std::make_shared<StartTimedEventDebugEntry>(festival); }, "Start Event FireflyFestival",
         DebugGroup::Meta},
        {[] { return std::make_shared<CompleteAreaDebugEntry>(); }, "Complete Current Area",
         DebugGroup::Meta},
        {[] { return std::make_shared<CompleteAreaGroupDebugEntry>(); }, "Complete current restaurant",
         DebugGroup::Meta},
    };
    // The expected text is taken from an exception made for IDebugService, so the check shows
    // which service was missed and does not depend on the wording of the message.
    const std::string notFound = Halvorn::ServiceNotFoundException(typeid(IDebugService)).what();
    // This locator has a localization but no debug service. The entries in the table must fail on
    // it, while the asterisk toggle finds what it needs.
    Halvorn::ServiceLocator withoutDebug;
    AsteriskLocalization localization;
    withoutDebug.Register(&localization);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto entry = c.make();
        EXPECT_EQ(entry->title(), c.title);
        EXPECT_EQ(entry->debugGroup, c.group);
        // A try block is used in place of a plain throw check because the message is compared too.
        // Reaching the line after the call means nothing was thrown, which is recorded as a
        // failure.
        try {
            entry->AssignServices(withoutDebug);
            ADD_FAILURE() << "injected without a debug service";
        } catch (const Halvorn::ServiceNotFoundException& error) {
            EXPECT_EQ(std::string(error.what()), notFound);
        }
    }
    ToggleAsteriskLocalizationDebugEntry asterisks;
    EXPECT_EQ(asterisks.title(), "Toggle Asterisk Localization");
    EXPECT_NO_THROW(asterisks.AssignServices(withoutDebug));
    // Two applications show that the entry flips the flag: the first takes it from false to true,
    // the second back to false. An entry that merely switched it on would pass the first check and
    // fail the second.
    asterisks.Apply();
    EXPECT_TRUE(localization.asterisks);
    asterisks.Apply();
    EXPECT_FALSE(localization.asterisks);
}

// The cut at the slash comes before the cut at the dot. For "A/B.c.d" the part after the last
// slash is "B.c.d", and its first dot leaves "B". The leading dots in ".../HomeView.asset" lie
// before the slash and so have no effect, and an address ending in a slash gives an empty name.
TEST_F(DebugEntriesTest, AViewsNameIsTheLastPartOfItsAddressCutAtItsFirstDot) {
    struct {
        std::string address, name;
    } cases[] = {{".../HomeView.asset", "HomeView"},
                 {"A/B.c.d", "B"},
                 {"Views/Meta/TownView", "TownView"},
                 {"Plain", "Plain"},
                 {"Ends/", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(ShowViewDebugEntry::ViewName(c.address), c.name);
    }
}

// Covers the ways a text can fail: not a number, empty, a fraction, a whole number too large for
// an int, and a well-formed id that no description has. Each has to log its own text and leave the
// live player, the save and the number of writes as they were.
TEST_F(DebugEntriesTest, TextsThatCannotBeUsedAreLoggedAndChangeNothing) {
    auto addById = std::make_shared<AddItemDebugEntry>(DebugGroup::General);
    auto setCoins = std::make_shared<SetItemCountDebugEntry>(DebugGroup::General, coins);
    auto generic = std::make_shared<SetGenericItemCountDebugEntry>();
    Open({addById, setCoins, generic});
    // Starting from 7 coins makes an unwanted change visible, since a failed parse treated as 0
    // would show up as a count of 0.
    world.Give(coins, 7);
    struct {
        std::string title, text, message;
    } cases[] = {
        {"Add Item By ID", "x1", "Unable to parse value in Id field: 'x1'"},
        {"Add Item By ID", "", "Unable to parse value in Id field: ''"},
        {"Add Item By ID", "99999", "Unable to find description with Id '99999'"},
        {"Set Coins Count", "abc", "Unable to parse value in count field: 'abc'"},
        {"Set Coins Count", "4.5", "Unable to parse value in count field: '4.5'"},
        {"Set Coins Count", "99999999999", "Unable to parse value in count field: '99999999999'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title + " " + c.text);
        engine::LogCapture log;
        // The count is taken afresh for each case, so writes made by the setup or by an earlier
        // case are not held against this one.
        const int writes = world.store->writes();
        world.TypeAndApply(c.title, c.text);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        EXPECT_EQ(Held(coins), std::make_pair(7, 7));
        EXPECT_EQ(world.store->writes(), writes) << "nothing to save";
        EXPECT_EQ(world.Differences(), "");
        // Emptying the field keeps one case's text from being carried into the next case on the
        // same row.
        world.Row(c.title)->gameObject()->GetComponentInChildren<engine::InputField>()->SetText("");
    }
    engine::LogCapture log;
    // The generic entry is asked directly, without a tap, because its message names the item id
    // field and so differs from the one the add-by-id entry logs.
    generic->inputFieldDebugComponent->componentView->inputField->SetText("zz");
    EXPECT_FALSE(generic->GetItemDescription());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to parse value in item id field: 'zz'"));
}

// Checks the order in which TryGetSlot gives up. With "a" and "b" only the x text is reported,
// because the method returns before it looks at y. Two good numbers with no board shown end in the
// slot message, the same one a position outside a board gets.
TEST_F(DebugEntriesTest, SlotCoordinatesThatAreNotNumbersOrOnNoBoardAreLogged) {
    auto clear = std::make_shared<RemoveItemDebugEntry>(DebugGroup::InGame);
    world.debugService->RegisterDebug(clear);
    EXPECT_FALSE(clear->IsAvailable()) << "no board is shown";
    struct {
        std::string x, y, message;
    } cases[] = {{"a", "1", "Unable to parse value in Id field: 'a'"},
                 {"a", "b", "Unable to parse value in Id field: 'a'"},
                 {"2", "b", "Unable to parse value in Id field: 'b'"},
                 {"3", "40", "Unable to find (3, 40) slot in the board..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x + "," + c.y);
        engine::LogCapture log;
        // The pointer starts as a non-null marker that is never dereferenced. Finding it null
        // afterwards proves that the method clears its output on failure; starting from null would
        // prove nothing.
        Slot* slot = reinterpret_cast<Slot*>(&log);
        EXPECT_FALSE(clear->TryGetSlot(c.x, c.y, slot));
        EXPECT_EQ(slot, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        // Exactly one entry shows that a failed step stops the later ones from logging as well.
        EXPECT_EQ(log.Entries().size(), 1u);
    }
}

// Takes four starting counts to a target of 5: from 2 it adds three, from 7 it removes two, from 5
// it changes nothing and from 0 it adds five. Swords do not stack, so every unit is an item with
// its own uid and the uids are compared as well as the counts.
TEST_F(DebugEntriesTest, SettingACountOfItemsWithoutAStackAddsOrRemovesTheDifferenceOnBothModels) {
    auto toFive = std::make_shared<SetItemCountDebugEntry>(DebugGroup::General, world.sword);
    Open({toFive});
    struct {
        int held;
    } cases[] = {{2}, {7}, {5}, {0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        // The loop walks a vector of its own, so removing items from the player cannot disturb the
        // iteration.
        for (const auto& item : std::vector<LocalUser::ItemPtr>(world.live().FindItems(30001)))
            world.live().TryRemoveItem(item);
        // The save is emptied along with the live player, as records left by the previous case
        // would spoil both the count and the uid comparison.
        LocalUserNodeExtensions::RemoveItems<ItemNode>(world.save(),
                                                       [](const ItemNode& node) { return node.id == 30001; });
        const auto given = world.live().AddItem(world.sword, c.held, false);
        // The same items go to the save, so both models start the case with equal uids and a later
        // difference can only come from the entry.
        world.debugService->AddItems(given);
        const auto before = world.LiveUids(30001);
        world.TypeAndApply("Set Sword Count", "5");
        EXPECT_EQ(Held(world.sword), std::make_pair(5, 5));
        EXPECT_EQ(world.SavedUids(30001), world.LiveUids(30001)) << "item for item, by uid";
        // With 5 or more held nothing is added, so the survivors must be the first five uids from
        // before, in the same order. The condition also keeps begin() + 5 inside the vector, which
        // would be too short when 2 or 0 were held.
        if (c.held >= 5) {
            EXPECT_EQ(world.LiveUids(30001), std::vector<int>(before.begin(), before.begin() + 5))
                << "the last-held items went";
        }
        world.Row("Set Sword Count")->gameObject()->GetComponentInChildren<engine::InputField>()->SetText("");
    }
}

// Runs the add and set entries one after another on the same player, so each expected count builds
// on the one before it.
TEST_F(DebugEntriesTest, CountsAndAddsReachTheLivePlayerAndTheSaveAlike) {
    ItemDescription& oil = world.descriptions.AddStackable(10033, "LampOil", 100, true);
    auto addCoins = std::make_shared<AddItemCountDebugEntry>(DebugGroup::General, coins, 100);
    auto addOil = std::make_shared<AddItemCountDebugEntry>(DebugGroup::General, oil, 50);
    auto setCoins = std::make_shared<SetItemCountDebugEntry>(DebugGroup::General, coins);
    auto oilToZero = std::make_shared<SetItemCountToZeroDebugEntry>(DebugGroup::General, oil);
    auto addSword = std::make_shared<AddItemDebugEntry>(DebugGroup::General);
    Open({addCoins, addOil, setCoins, oilToZero, addSword});
    world.Give(coins, 25);
    world.Give(oil, 80);

    world.Tap(*world.Row("Add 100 Coins")->button->gameObject());
    EXPECT_EQ(Held(coins), std::make_pair(125, 125));
    // Adding 50 to 80 would give 130, but the stack stops at 100. The save must stop there as
    // well; if it took the plain sum, the two models would drift apart.
    world.Tap(*world.Row("Add 50 LampOil")->button->gameObject());
    EXPECT_EQ(Held(oil), std::make_pair(100, 100)) << "within the stack's limit on both";
    // The blanks around the number are deliberate: they are trimmed before parsing, so the text
    // counts as 40.
    world.TypeAndApply("Set Coins Count", " 40 ");
    EXPECT_EQ(Held(coins), std::make_pair(40, 40));
    world.Tap(*world.Row("Set LampOil Count to 0")->button->gameObject());
    EXPECT_EQ(Held(oil), std::make_pair(0, 0));
    world.TypeAndApply("Add Item By ID", "30001");
    EXPECT_EQ(Held(world.sword), std::make_pair(1, 1));
    EXPECT_EQ(world.SavedUids(30001), world.LiveUids(30001)) << "the new item's record keeps its uid";
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(DebugEntriesTest, TimeOffsetsMoveTheClockAtOnceAndTheSave) {
    auto hour = std::make_shared<OffsetGameTimeDebugEntry>(3600, "1 hour");
    auto reset = std::make_shared<ResetGameTimeOffsetDebugEntry>();
    Open({hour, reset});
    world.Tap(*world.Row("Add 1 hour")->button->gameObject());
    world.store->CompleteAll();
    // The second hour is added to the first, 3600 + 3600 = 7200, so this tells adding an offset
    // apart from setting one.
    world.Tap(*world.Row("Add 1 hour")->button->gameObject());
    EXPECT_FLOAT_EQ(world.live().timeOffset, 7200);
    EXPECT_FLOAT_EQ(world.save().debugTimeOffset, 7200);
    world.store->CompleteAll();
    world.Tap(*world.Row("Reset Time")->button->gameObject());
    EXPECT_FLOAT_EQ(world.live().timeOffset, 0);
    EXPECT_FLOAT_EQ(world.save().debugTimeOffset, 0);
}

// Availability is asked again on each call, so registering the controller changes the answer at
// once. The row was built while there was none, which is why its button is off.
TEST_F(DebugEntriesTest, CompletingTheCurrentAreaNeedsAnAreaControllerAndChangesBothModels) {
    auto complete = std::make_shared<CompleteAreaDebugEntry>();
    Open({complete});
    EXPECT_FALSE(complete->IsAvailable());
    EXPECT_FALSE(world.Row("Complete Current Area")->button->interactable());
    AreaController areas(&world.live(), &world.eventBus);
    world.locator.Register(&areas);
    EXPECT_TRUE(complete->IsAvailable());
    world.content.Area(60112).completeRewards = Resources({{&coins, 5}});
    const auto boathouse = world.live().FindOrCreateItem<AreaItem>(world.content.Area(60112));
    // The area must exist in the save as well as on the live player, since its completion is
    // checked on both records.
    LocalUserNodeExtensions::FindOrCreateItem(world.save(), world.content.Area(60112), world.uidPool());
    areas.SetActiveArea(boathouse);
    CompletionLog log(world.eventBus);
    // Apply is called directly, so the outcome does not hang on the row's button, whose state was
    // set before the controller was registered.
    complete->Apply();
    EXPECT_TRUE(boathouse->isComplete);
    EXPECT_TRUE(world.SavedArea(60112)->isComplete);
    EXPECT_EQ(Held(coins), std::make_pair(5, 5)) << "each reward once, on both";
    // A repeat on a finished area must pay nothing: the coins stay at 5 and do not become 10.
    complete->Apply();
    EXPECT_EQ(Held(coins), std::make_pair(5, 5)) << "a complete area is not completed again";
    EXPECT_EQ(log.lines.size(), 2u);
    // The controller is local to this test and is destroyed before the fixture's world, so it has
    // to leave the locator first or the locator would keep a dangling pointer.
    world.locator.Unregister(&areas);
}

}  // namespace
