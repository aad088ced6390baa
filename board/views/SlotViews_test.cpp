// The board view's build from the slot view template, the curtain, lock and highlight views,
// the slot listeners and the idle merge hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/testing/BoardScreenFixture.h"
#include "board/views/BoardItemDisplay.h"
#include "board/views/HintPlayedEventArgs.h"
#include "board/views/SlotCurtainDisplay.h"
#include "board/views/SlotHighlight.h"
#include "board/views/SlotListeners.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/layout/FlexibleLayoutGroup.h"

namespace {

// The two ids differ so that a test can tell a lock picture from a curtain picture.
constexpr int kLock = 20001;
constexpr int kCurtain = 20002;

class SlotViewsTest : public BoardScreenFixture {
  protected:
    // The lock and curtain descriptions are registered and set on the board before Open builds the
    // views that show them.
    BoardItemDescription& Board(const std::vector<std::string>& rows) {
        BoardItemDescription& board = content.AddBoard(rows);
        world.descriptions.AddItem(kLock, "Tangle");
        world.descriptions.AddItem(kCurtain, "MarshFog");
        board.itemsLock = DescriptionRef<ItemDescription>::ById(kLock);
        board.curtain = DescriptionRef<ItemDescription>::ById(kCurtain);
        board.mergeHintTimer = 8;
        return board;
    }
    // The picture id a curtain or lock view shows, or 0 when it is hidden.
    static int Shown(const ItemDescriptionDisplay* display) {
        if (!display || !display->gameObject()->activeSelf())
            return 0;
        // A visible display without a description gives -1, so it cannot pass for a hidden one,
        // which gives 0.
        return display->objectToConsume() ? display->objectToConsume()->id : -1;
    }
    // Needs a slot view at that cell that carries the curtain component.
    int CurtainAt(int x, int y) const {
        return Shown(view(x, y)->GetComponent<SlotCurtainDisplay>()->curtainDisplay);
    }
    int LockAt(int x, int y) const { return Shown(view(x, y)->GetComponent<SlotLockDisplay>()->lockDisplay); }
};

TEST_F(SlotViewsTest, TheBoardBuildsOneSlotViewPerSlotInRowOrderOncePerBuild) {
    // Nine rows of seven cells make the 63 slots expected below.
    std::vector<std::string> rows(9, "A1 . . . . . A2");
    Board(rows);
    Open();
    ASSERT_EQ(display->GetSlotDisplays().size(), 63u);
    for (int i = 0; i < 63; ++i) {
        SCOPED_TRACE(i);
        // Row order means x runs fastest: index 8 is column 1 of row 1, since 8 % 7 = 1 and 8 / 7
        // = 1.
        EXPECT_EQ(display->GetSlotDisplays()[static_cast<std::size_t>(i)]->slot()->position,
                  (GridPosition{i % 7, i / 7}));
    }
    EXPECT_EQ(display->grid->constraitCount(), 7);
    EXPECT_EQ(display->grid->gameObject()->childCount(), 63);

    // Readiness is sampled inside the handler, because reading it after the build would not show
    // whether it was set before the event.
    std::vector<bool> readyWhenRaised;
    display->BoardReady.Add([&](BoardDisplay* ready) { readyWhenRaised.push_back(ready->isReady()); });
    ::Board& board = *display->board();
    // Counted after the first build, so a rebuilt view that kept its old subscription would show
    // up as a higher number.
    const std::size_t listeners = board.SlotItemChangedEvent.Count();
    // Binding the same board item twice forces two rebuilds, hence two ready events. The children
    // are counted only after a frame has run.
    display->SetObjectToConsume(loader->currentBoardItem);
    display->SetObjectToConsume(loader->currentBoardItem);
    Frame();
    EXPECT_EQ(readyWhenRaised, (std::vector<bool>{true, true})) << "once per build, after isReady";
    EXPECT_EQ(display->grid->gameObject()->childCount(), 63) << "the old slot views are gone";
    EXPECT_EQ(board.SlotItemChangedEvent.Count(), listeners) << "a rebuilt view listens once";
}

TEST_F(SlotViewsTest, CurtainLockAndHighlightFollowTheirSlot) {
    // From left to right: a hidden item, a locked item, an open item and a hidden empty slot.
    Board({"H:A1 L:A1 A1 H:."});
    Open();
    EXPECT_EQ(CurtainAt(0, 0), kCurtain) << "a hidden slot shows the curtain";
    EXPECT_EQ(LockAt(0, 0), 0) << "and no lock";
    EXPECT_EQ(CurtainAt(1, 0), 0);
    EXPECT_EQ(LockAt(1, 0), kLock);
    EXPECT_EQ(CurtainAt(2, 0), 0);
    EXPECT_EQ(LockAt(2, 0), 0);

    // Showing and unlocking are separate steps for a slot with an item: the curtain goes and the
    // lock picture takes its place.
    slot(0, 0).Show(true);
    EXPECT_EQ(CurtainAt(0, 0), 0) << "showing it removes the curtain";
    EXPECT_EQ(LockAt(0, 0), kLock) << "and its item stays locked";
    slot(1, 0).Unlock(true);
    EXPECT_EQ(LockAt(1, 0), 0);
    // The empty slot has no item to keep locked, so the same call leaves neither picture.
    slot(3, 0).Show(true);
    EXPECT_EQ(CurtainAt(3, 0), 0);
    EXPECT_EQ(LockAt(3, 0), 0) << "a shown empty slot unlocks";

    auto* highlight = view(2, 0)->GetComponent<SlotHighlight>();
    EXPECT_FALSE(highlight->highlightImage->activeSelf()) << "highlighted by default: nothing drawn";
    highlight->SetIsHighlighted(false);
    EXPECT_TRUE(highlight->highlightImage->activeSelf());
    highlight->SetIsHighlighted(true);
    EXPECT_FALSE(highlight->highlightImage->activeSelf());
}

TEST_F(SlotViewsTest, SlotListenersTellTheirStateAtOnceAndOnEachChange) {
    Board({"L:A1 . . H:. . A1"});
    Open();
    // Each case names a column, the listener to add, a change to make and the full list of reports
    // wanted, the first being the one made at binding.
    struct Case {
        const char* name;
        int x;
        std::function<SlotStateListener*(engine::GameObject*)> add;
        bool inverse;
        std::function<void(Slot&)> change;
        std::vector<bool> want;
    } cases[] = {
        {"locked",
         0,
         [](engine::GameObject* o) { return o->AddComponent<LockSlotListener>(); },
         false,
         [](Slot& s) { s.Unlock(true); },
         {true, false}},
        {"locked, inverse",
         0,
         [](engine::GameObject* o) { return o->AddComponent<LockSlotListener>(); },
         true,
         [](Slot& s) { s.Unlock(true); },
         {true}},
        {"shown",
         3,
         [](engine::GameObject* o) { return o->AddComponent<VisibilitySlotListener>(); },
         false,
         [](Slot& s) { s.Show(true); },
         {false, true}},
        {"empty, inverse",
         5,
         [](engine::GameObject* o) { return o->AddComponent<EmptySlotListener>(); },
         true,
         [](Slot& s) { s.RemoveItem(); },
         {true, false}},
    };
    // The cases share one board, so their order matters. The first unlocks column 0, so the
    // inverse lock case binds to an open slot: it reports false != true, which is true, and its
    // own Unlock changes nothing, leaving a single entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* holder = engine::GameObject::Create(c.name, screen);
        SlotStateListener* listener = c.add(holder);
        listener->inverse = c.inverse;
        std::vector<bool> told;
        const auto record = [&told](bool state) { told.push_back(state); };
        // The event is a differently named member in each subclass, so the cast that succeeds
        // picks where to record. This must come before binding, or the first report would be
        // missed.
        if (auto* l = dynamic_cast<LockSlotListener*>(listener))
            l->OnSlotLockChanged.Add(record);
        if (auto* l = dynamic_cast<VisibilitySlotListener*>(listener))
            l->OnSlotVisibilityChanged.Add(record);
        if (auto* l = dynamic_cast<EmptySlotListener*>(listener))
            l->OnSlotEmpty.Add(record);
        listener->SetObjectToConsume(&slot(c.x, 0));
        c.change(slot(c.x, 0));
        // The change is made a second time to show that repeating it adds no report.
        c.change(slot(c.x, 0));
        EXPECT_EQ(told, c.want);
    }
}

TEST_F(SlotViewsTest, AfterTheBoardsQuietTimeTwoTwinsPulseAndAChangeRestartsTheWait) {
    // Only the two A1 items in the top row match; A2 and B1 have no twin.
    Board({"A1 A1 B1 .", "A2 . . ."});
    std::vector<std::vector<Slot*>> hints;
    world.eventBus.Subscribe<HintPlayedEventArgs>(EventHandler<HintPlayedEventArgs>(
        [&hints](engine::Object*, const HintPlayedEventArgs& e) { hints.push_back(e.mergeablePair); }));
    Open();
    // Counting 60 frames as a second, 7 seconds stay below the board's hint timer of 8.
    Frame(7 * 60);
    EXPECT_TRUE(hints.empty());
    // Moving B1 to the free cell changes the board but leaves the A1 pair where it was.
    Drag(2, 0, 3, 0);
    // Without a restart the wait would now stand at 14 seconds, well past 8, and a hint would have
    // played.
    Frame(7 * 60);
    EXPECT_TRUE(hints.empty()) << "the change restarted the wait";
    // This brings the quiet time since the move to about 9 seconds, past the timer of 8.
    Frame(2 * 60);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], (std::vector<Slot*>{&slot(0, 0), &slot(1, 0)}));
    EXPECT_TRUE(view(0, 0)->itemDisplay->isPlayingMergeableHint());
    EXPECT_TRUE(view(1, 0)->itemDisplay->isPlayingMergeableHint());
    EXPECT_FALSE(view(0, 1)->itemDisplay->isPlayingMergeableHint());
    // Twenty more seconds would fit two further waits of 8, so a repeating hint would be caught
    // here.
    Frame(20 * 60);
    EXPECT_EQ(hints.size(), 1u) << "the hint plays once until the next change";
}

}  // namespace
