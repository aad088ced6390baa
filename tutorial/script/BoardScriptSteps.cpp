/*
 * Holds two tutorial steps that wait for the board by listening to events. One looks for a board
 * display among the existing views, or else in views as they are created, and finishes a frame
 * after it is ready. The other watches the slots of the shown board until the wanted item appears.
 * Both keep subscription ids in which 0 means not subscribed, and drop their subscriptions on
 * finishing.
 */
#include "tutorial/script/BoardScriptSteps.h"

#include <algorithm>

#include "board/model/Board.h"
#include "board/model/Slot.h"
#include "board/views/BoardDisplay.h"
#include "engine/log/Log.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/routines/RoutineUtils.h"
#include "state/items/ItemDescription.h"
#include "ui/views/View.h"
#include "ui/views/ViewManager.h"

namespace {
constexpr const char* kLogTag = "Tutorial";
}

void WaitForBoardDisplayScriptStep::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ScriptStep::AssignServices(serviceLocator);
    viewManager = serviceLocator.GetService<ViewManager>();
}

void WaitForBoardDisplayScriptStep::StartScriptStep() {
    ScriptStep::StartScriptStep();
    if (!isRunning() || !viewManager)
        return;
    // A step that is started again still has this flag set from its last run, and FinishNextFrame
    // would then do nothing.
    finishing_ = false;
    for (View* view : viewManager->allViews())
        if (BoardDisplay* display = view ? view->GetComponentInChildren<BoardDisplay>(false) : nullptr) {
            Take(*display);
            return;
        }
    // The callback holds a reference that it checks on each call, so a view created after the step
    // is gone is ignored.
    viewCreated_ =
        viewManager->ViewCreated.Add([self = engine::Ref<WaitForBoardDisplayScriptStep>(this)](View* view) {
            if (WaitForBoardDisplayScriptStep* step = self.Get())
                step->OnViewCreated(view);
        });
}

void WaitForBoardDisplayScriptStep::OnViewCreated(View* view) {
    // A view is made inactive and shown later; its board display is taken now all the same.
    if (BoardDisplay* display = view ? view->GetComponentInChildren<BoardDisplay>(true) : nullptr)
        Take(*display);
}

void WaitForBoardDisplayScriptStep::Take(BoardDisplay& display) {
    // Each newly created view may bring another display, so the wait on the previous one is
    // dropped first and at most one display is listened to.
    if (BoardDisplay* previous = boardDisplay.Get(); previous && boardReady_)
        previous->BoardReady.Remove(boardReady_);
    boardReady_ = 0;
    boardDisplay = &display;
    if (display.isReady()) {
        FinishNextFrame();
        return;
    }
    boardReady_ = display.BoardReady.Add(this, &WaitForBoardDisplayScriptStep::OnBoardReady);
}

void WaitForBoardDisplayScriptStep::OnBoardReady(BoardDisplay* display) {
    if (display)
        display->BoardReady.Remove(boardReady_);
    boardReady_ = 0;
    FinishNextFrame();
}

void WaitForBoardDisplayScriptStep::FinishNextFrame() {
    // Two ready displays in the same frame would otherwise start two routines and finish the step
    // twice.
    if (finishing_ || !isRunning())
        return;
    finishing_ = true;
    const engine::Ref<WaitForBoardDisplayScriptStep> self(this);
    StartRoutine(RoutineUtils::WaitForFramesAndCallback(1, [self] {
        if (WaitForBoardDisplayScriptStep* step = self.Get())
            step->Finish();
    }));
}

void WaitForBoardDisplayScriptStep::Finish() {
    // Read before the base call, which ends the run; read afterwards it would be false and the
    // listeners would stay attached.
    const bool wasRunning = isRunning();
    ScriptStep::Finish();
    if (wasRunning)
        StopListening();
}

void WaitForBoardDisplayScriptStep::StopListening() {
    if (viewManager && viewCreated_)
        viewManager->ViewCreated.Remove(viewCreated_);
    viewCreated_ = 0;
    if (BoardDisplay* display = boardDisplay.Get(); display && boardReady_)
        display->BoardReady.Remove(boardReady_);
    boardReady_ = 0;
}

void WaitForMergeScriptStep::AssignServices(Halvorn::IServiceLocator& locator) {
    ScriptStep::AssignServices(locator);
    serviceLocator = &locator;
}

void WaitForMergeScriptStep::StartScriptStep() {
    boardDisplay = serviceLocator ? serviceLocator->GetServiceOrDefault<BoardDisplay>() : nullptr;
    ScriptStep::StartScriptStep();
    if (!isRunning())
        return;
    BoardDisplay* display = boardDisplay.Get();
    Board* board = display ? display->board() : nullptr;
    if (!board) {
        engine::Log::Error("A tutorial step waits for a merge, but no board is shown.", kLogTag);
        return;
    }
    // The board itself is remembered, so the listener is removed from the board it was added to,
    // whatever the display shows by then.
    board_ = board;
    slotChanged_ = board->SlotItemChangedEvent.Add(this, &WaitForMergeScriptStep::OnSlotItemChanged);
}

void WaitForMergeScriptStep::OnSlotItemChanged(Slot& slot, int) {
    const ItemDescription* wanted = mergeableItemDescription.get();
    // If the description does not resolve, its stored id is compared instead. An id of 0 matches
    // nothing, so an unset description cannot finish the step on a slot whose own id is 0.
    const int wantedId = wanted ? wanted->Id() : mergeableItemDescription.id();
    if (wantedId == 0 || slot.itemDescriptionId != wantedId)
        return;
    // With the filter on and no cells listed, no position passes and the step keeps waiting.
    if (filterForCells && std::find(cells.begin(), cells.end(), slot.position) == cells.end())
        return;
    Finish();
}

void WaitForMergeScriptStep::Finish() {
    // Listening stops first, so slot changes caused by finishing cannot call back into this step.
    StopListening();
    ScriptStep::Finish();
}

// Can be called repeatedly, as Finish and OnDestroy both do: after the first call the id is 0 and
// the reference empty.
void WaitForMergeScriptStep::StopListening() {
    if (Board* board = board_.Get(); board && slotChanged_)
        board->SlotItemChangedEvent.Remove(slotChanged_);
    slotChanged_ = 0;
    board_.Reset();
}
