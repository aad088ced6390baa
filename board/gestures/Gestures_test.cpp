// Drag, drop, tap and selection on a board screen, driven by pointer input through the event
// system: the slot view template's drag mover, drop listener, tap listener and selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/gestures/OnDragMover.h"
#include "board/gestures/SelectableSlotBehaviour.h"
#include "board/gestures/SlotDropListener.h"
#include "board/gestures/TapListener.h"
#include "board/testing/BoardScreenFixture.h"
#include "board/views/BoardItemDisplay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "state/items/ItemIdConstants.h"

namespace {

constexpr int kEmpty = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;

// (0,0) A1  (1,0) A1  (2,0) B1  (3,0) .
// (0,1) B2  (1,1) A2  (2,1) .   (3,1) A1
class GestureTest : public BoardScreenFixture {
  protected:
    static constexpr const char* kRow0 = "A1 A1 B1 .";
    static constexpr const char* kRow1 = "B2 A2 . A1";
    // The selection events are static and shared by the slots, so one subscription to each records
    // the selections of the whole board, in the order they happen.
    void SetUp() override {
        content.AddBoard({kRow0, kRow1});
        Open();
        selectedSubscription_ = SelectableSlotBehaviour::slotSelected.Add([this](SlotDisplay* view) {
            journal.push_back("selected " + std::to_string(view->slot()->position.x) + "," +
                              std::to_string(view->slot()->position.y));
        });
        deselectedSubscription_ =
            SelectableSlotBehaviour::slotDeselected.Add([this] { journal.push_back("deselected"); });
    }
    void TearDown() override {
        // The static events outlive this fixture and their handlers capture it, so they must be
        // removed here; otherwise a later test would write into a destroyed journal.
        SelectableSlotBehaviour::slotSelected.Remove(selectedSubscription_);
        SelectableSlotBehaviour::slotDeselected.Remove(deselectedSubscription_);
        BoardScreenFixture::TearDown();
    }

    // Null when no slot is selected.
    SelectableSlotBehaviour* Selected() const {
        return world.locator.GetServiceOrDefault<SelectableSlotBehaviour>();
    }
    // Item ids of the slots in board order; comparing two such lists shows whether a gesture
    // changed anything anywhere on the board.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& s : display->board()->slots()) ids.push_back(s->itemDescriptionId);
        return ids;
    }

    std::vector<std::string> journal;

  private:
    engine::Event<SlotDisplay*>::Id selectedSubscription_ = 0;
    engine::Event<>::Id deselectedSubscription_ = 0;
};

// The cases share one board and build on each other, so their order matters. The first swaps B2
// and A1, which leaves A1 at (0,1); the second then drags that A1 onto the A1 at (1,0) to make A2.
// Run alone, the second case would drag B2 and no merge would follow.
TEST_F(GestureTest, ADropIsAMergeElseAMove) {
    struct Case {
        const char* name;
        int fromX, fromY, toX, toY;
        int wantFrom, wantTo;
    } cases[] = {
        {"onto another kind the items swap", 0, 1, 0, 0, TestBoardContent::A(1), TestBoardContent::B(2)},
        {"twins merge on the target", 0, 1, 1, 0, kEmpty, TestBoardContent::A(2)},
        {"onto an empty slot the item moves", 3, 1, 3, 0, kEmpty, TestBoardContent::A(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* listener = view(c.toX, c.toY)->GetComponent<SlotDropListener>();
        int dropped = 0;
        const auto id = listener->OnDroped.Add([&dropped] { ++dropped; });
        Drag(c.fromX, c.fromY, c.toX, c.toY);
        listener->OnDroped.Remove(id);
        EXPECT_EQ(idAt(c.fromX, c.fromY), c.wantFrom);
        EXPECT_EQ(idAt(c.toX, c.toY), c.wantTo);
        // A swap, a merge and a plain move all count as one successful drop on the target.
        EXPECT_EQ(dropped, 1);
        EXPECT_EQ(world.locator.GetServiceOrDefault<OnDragMover>(), nullptr) << "the drag has ended";
    }
}

// Stops halfway through a drag to check the lifted state, then releases to check that it is
// undone.
TEST_F(GestureTest, ADraggedItemIsLiftedAndRegisteredUntilTheDragEnds) {
    auto* mover = view(0, 0)->itemDisplay->gameObject()->GetComponent<OnDragMover>();
    DragWithoutRelease(0, 0, 2, 1);
    EXPECT_EQ(world.locator.GetServiceOrDefault<OnDragMover>(), mover);
    EXPECT_EQ(mover->canvas->sortingOrder(), OnDragMover::TOP_LAYER);
    EXPECT_TRUE(mover->canvas->overrideSorting);
    EXPECT_FALSE(mover->canvasGroup->blocksRaycasts) << "the slot under the finger takes the drop";
    const engine::Vector2 moved = mover->rectTransform->anchoredPosition();
    // The item has to travel as far as the pointer did, here the distance between the centres of
    // columns 0 and 2, give or take 1.
    EXPECT_NEAR(moved.x, Centre(2, 1).x - Centre(0, 0).x, 1);
    Release(2, 1);
    EXPECT_EQ(world.locator.GetServiceOrDefault<OnDragMover>(), nullptr);
    EXPECT_FALSE(mover->canvas->overrideSorting);
    EXPECT_NE(mover->canvas->sortingOrder(), OnDragMover::TOP_LAYER);
    EXPECT_TRUE(mover->canvasGroup->blocksRaycasts);
    EXPECT_EQ(idAt(2, 1), TestBoardContent::A(1));
}

// Each switch is turned back on before the next is tried, so that a gesture which does nothing is
// explained by one switch alone.
TEST_F(GestureTest, TheSwitchesTurnTheGesturesOff) {
    const std::vector<int> before = Ids();
    view(0, 0)->SetIsDraggable(false);
    Drag(0, 0, 1, 0);
    EXPECT_EQ(Ids(), before) << "an item that may not be dragged does not follow the pointer";
    EXPECT_EQ(view(0, 0)->itemDisplay->transform()->localPosition().x, 0);
    view(0, 0)->SetIsDraggable(true);

    view(1, 0)->SetIsMergeable(false);
    // Both slots hold A1 and would merge, so unchanged ids prove that the switch stopped the drop.
    Drag(0, 0, 1, 0);
    EXPECT_EQ(Ids(), before) << "a drop on a slot that takes none does nothing";
    auto* rect = dynamic_cast<engine::RectTransform*>(view(0, 0)->itemDisplay->transform());
    EXPECT_EQ(rect->anchoredPosition().x, 0) << "the item glides back";
    view(1, 0)->SetIsMergeable(true);

    Drag(0, 0, 0, 0);
    EXPECT_EQ(Ids(), before) << "a drop on the item's own slot does nothing";

    int taps = 0;
    view(1, 1)->GetComponent<TapListener>()->TappedEvent.Add([&taps] { ++taps; });
    view(1, 1)->SetInteractable(false);
    // Tapped twice because the first tap on an unselected slot would only select it, and so would
    // raise nothing even with the switch on.
    Tap(1, 1);
    Tap(1, 1);
    EXPECT_EQ(taps, 0) << "taps raise nothing";
    view(1, 1)->SetInteractable(true);
    Tap(1, 1);
    EXPECT_EQ(taps, 1);
}

// Starts with (0,0) selected and compares the exact sequence of shared events. Selecting another
// slot clears the old selection first, hence "deselected" before "selected 1,1". A merge that
// takes the selected item away clears the selection, while a merge onto the selected slot
// announces it again without a deselection. A merge between two other slots raises neither event.
TEST_F(GestureTest, OneSlotIsSelectedAtATime) {
    struct Case {
        const char* name;
        std::function<void(GestureTest&)> act;
        std::vector<std::string> want;
    } cases[] = {
        {"select A, then B", [](GestureTest& t) { t.Tap(1, 1); }, {"deselected", "selected 1,1"}},
        {"tap an empty slot", [](GestureTest& t) { t.Tap(3, 0); }, {"deselected"}},
        {"merge the selected item away", [](GestureTest& t) { t.Drag(0, 0, 1, 0); }, {"deselected"}},
        {"merge onto the selected slot", [](GestureTest& t) { t.Drag(1, 0, 0, 0); }, {"selected 0,0"}},
        {"merge elsewhere", [](GestureTest& t) { t.Drag(3, 1, 1, 0); }, {}},
    };
    int boardId = 89100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh board of the same layout, its twin (0,0) selected.
        Close();
        // The id is raised before use, so the first case opens board 89101 and later ones count up
        // from there; Open must be given the same id.
        content.AddBoard({kRow0, kRow1}, ++boardId);
        Open(boardId);
        Tap(0, 0);
        ASSERT_NE(Selected(), nullptr);
        // Drops the entries left by closing the previous board and by the tap that selects (0,0),
        // so the journal holds what the case itself causes.
        journal.clear();
        c.act(*this);
        EXPECT_EQ(journal, c.want);
    }
    Close();
    EXPECT_EQ(Selected(), nullptr) << "a destroyed slot view leaves no selection behind";
}

TEST_F(GestureTest, ATapOnTheSelectedSlotUsesItsItemAndTheSelectingTapDoesNot) {
    int taps = 0;
    view(0, 0)->GetComponent<TapListener>()->TappedEvent.Add([&taps] { ++taps; });
    Tap(0, 0);
    EXPECT_EQ(taps, 0) << "the selecting tap";
    EXPECT_EQ(Selected()->slot(), &slot(0, 0));
    EXPECT_TRUE(Selected()->isSelected());
    Tap(0, 0);
    EXPECT_EQ(taps, 1);
    // One entry for two taps: the second finds the slot already selected and does not select it
    // again.
    EXPECT_EQ(journal, (std::vector<std::string>{"selected 0,0"}));
}

}  // namespace
