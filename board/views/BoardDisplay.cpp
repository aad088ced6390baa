/*
 * Turns a board item into slot views and runs the idle merge hint. Handing over an item drives the
 * whole path: the old subscription and views go, new views are built and indexed by position,
 * BoardReady is raised, and then the hint wait starts. A change of a slot's item restarts that
 * wait; when it runs out, a mergeable pair is looked up, pulsed and posted on the event bus. With
 * a template set, services must be assigned before the item, because template views are
 * instantiated through the locator.
 */
#include "board/views/BoardDisplay.h"

#include <string>

#include "board/model/BoardItemDescription.h"
#include "board/views/BoardItemDisplay.h"
#include "board/views/HintPlayedEventArgs.h"
#include "board/views/MergeableBehaviour.h"
#include "board/views/SlotCurtainDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "ui/layout/FlexibleLayoutGroup.h"

void BoardDisplay::AssignServices(Halvorn::IServiceLocator& locator) {
    serviceLocator = &locator;
    eventBus = locator.GetServiceOrDefault<EventBus>();
}

void BoardDisplay::SetObjectToConsume(std::shared_ptr<BoardItem> boardItem) {
    ready_ = false;
    GenericItemDisplay::SetObjectToConsume(std::move(boardItem));
    // Unsubscribing goes through listenedBoard_, since the base call above has already replaced
    // the item and board() would now give the new board.
    StopListeningToBoard();
    DestroySlotViews();
    BoardItem* shown = objectToConsume().get();
    if (!shown)
        return;
    Board& board = shown->board();
    if (grid)
        grid->SetConstraitCount(board.columns());
    for (const auto& slot : board.slots()) {
        SlotDisplay* view = slotDisplayTemplate.empty() ? MakePlainSlotView(*slot) : MakeSlotView(*slot);
        // A slot whose view cannot be made is left out, so slotDisplays_ can hold fewer entries
        // than the board has slots.
        if (!view)
            continue;
        slotDisplaysByPosition_[slot->position] = view;
        slotDisplays_.push_back(view);
    }
    board.SetSlotListeners();
    // Set before the event is raised, so a BoardReady handler that asks isReady() gets true.
    ready_ = true;
    BoardReady(this);
    ListenToBoard();
    RestartMergeHint();
}

SlotDisplay* BoardDisplay::MakeSlotView(Slot& slot) {
    engine::Transform* parent = grid ? grid->transform() : transform();
    if (!serviceLocator)
        return nullptr;
    auto* view = ServiceLocatorExtensions::InstantiatePrefab<SlotDisplay>(*serviceLocator,
                                                                          slotDisplayTemplate, parent);
    if (!view)
        return nullptr;
    view->gameObject()->SetName("Slot " + std::to_string(slot.position.x) + "," +
                                std::to_string(slot.position.y));
    view->SetObjectToConsume(&slot);
    if (auto* curtain = view->GetComponent<SlotCurtainDisplay>())
        curtain->SetCurtainItemId(curtainId());
    if (auto* lock = view->GetComponent<SlotLockDisplay>())
        lock->SetItemsLockId(lockId());
    return view;
}

SlotDisplay* BoardDisplay::MakePlainSlotView(Slot& slot) {
    const std::string name =
        "Slot " + std::to_string(slot.position.x) + "," + std::to_string(slot.position.y);
    engine::GameObject* slotObject = engine::GameObject::Create(name, gameObject());
    // The row is negated so that rows run downwards: position (1,2) lands at local (1,-2,0).
    slotObject->transform()->SetLocalPosition(
        engine::Vector3{static_cast<float>(slot.position.x), static_cast<float>(-slot.position.y), 0});
    auto* view = slotObject->AddComponent<SlotDisplay>();
    engine::GameObject* itemObject = engine::GameObject::Create("Item", slotObject);
    // The item view and its merge behaviour are wired before the slot is handed over, because
    // SlotDisplay skips its item update while itemDisplay is null.
    view->itemDisplay = itemObject->AddComponent<BoardItemDisplay>();
    itemObject->AddComponent<MergeableBehaviour>()->slotDisplay = view;
    view->SetObjectToConsume(&slot);
    return view;
}

void BoardDisplay::DestroySlotViews() {
    // The views go at once: a view of the old build must not follow its slot any more.
    for (SlotDisplay* view : slotDisplays_) engine::DestroyImmediate(view->gameObject());
    slotDisplays_.clear();
    slotDisplaysByPosition_.clear();
    // With a template the grid is emptied completely, including children that are not in
    // slotDisplays_. Counting down keeps the remaining indices valid as children go.
    if (grid && !slotDisplayTemplate.empty())
        for (int i = grid->gameObject()->childCount(); i-- > 0;)
            engine::DestroyImmediate(grid->gameObject()->GetChild(i));
}

void BoardDisplay::ListenToBoard() {
    listenedBoard_ = board();
    if (listenedBoard_)
        slotChangeSubscription_ =
            listenedBoard_->SlotItemChangedEvent.Add([this](Slot&, int) { RestartMergeHint(); });
}

void BoardDisplay::StopListeningToBoard() {
    if (listenedBoard_ && slotChangeSubscription_)
        listenedBoard_->SlotItemChangedEvent.Remove(slotChangeSubscription_);
    listenedBoard_ = nullptr;
    slotChangeSubscription_ = 0;
}

void BoardDisplay::OnDestroy() {
    StopListeningToBoard();
}

// A restart grants the full time again: with a timer of 5 seconds and a slot change at second 3,
// the hint comes at second 8. No wait starts for a timer of zero or less, or while the view is
// inactive or disabled.
void BoardDisplay::RestartMergeHint() {
    if (waitingForHint_)
        StopRoutine(mergeHintRoutine_);
    waitingForHint_ = false;
    const BoardItem* shown = objectToConsume().get();
    const BoardItemDescription* description = shown ? shown->boardItemDescription() : nullptr;
    if (!description || description->mergeHintTimer <= 0 || !isActiveAndEnabled())
        return;
    waitingForHint_ = true;
    mergeHintRoutine_ = StartRoutine(WaitForMergeHint(description->mergeHintTimer));
}

engine::Routine BoardDisplay::WaitForMergeHint(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    // Cleared before the hint plays, so that a restart triggered from inside PlayMergeHint does
    // not stop the routine that is still running it.
    waitingForHint_ = false;
    PlayMergeHint();
}

void BoardDisplay::PlayMergeHint() {
    Board* shown = board();
    if (!shown)
        return;
    const auto pair = shown->GetFirstMergeablePair();
    if (!pair)
        return;
    // A slot without a view or an item view is passed over, yet the event below still names both
    // slots.
    for (Slot* slot : {pair->first, pair->second})
        if (SlotDisplay* view = GetSlotDisplay(*slot); view && view->itemDisplay)
            view->itemDisplay->PlayMergeableHint();
    if (eventBus)
        eventBus->Post(this, HintPlayedEventArgs({pair->first, pair->second}));
}

Board* BoardDisplay::board() const {
    return objectToConsume() ? &objectToConsume()->board() : nullptr;
}

// Gives 0 when there is no board item or it has no description; lockId follows the same rule.
int BoardDisplay::curtainId() const {
    const BoardItemDescription* description =
        objectToConsume() ? objectToConsume()->boardItemDescription() : nullptr;
    return description ? description->curtain.id() : 0;
}

int BoardDisplay::lockId() const {
    const BoardItemDescription* description =
        objectToConsume() ? objectToConsume()->boardItemDescription() : nullptr;
    return description ? description->itemsLock.id() : 0;
}

SlotDisplay* BoardDisplay::GetSlotDisplay(const GridPosition& position) const {
    const auto found = slotDisplaysByPosition_.find(position);
    return found == slotDisplaysByPosition_.end() ? nullptr : found->second;
}

SlotDisplay* BoardDisplay::GetSlotDisplay(const Slot& slot) const {
    return GetSlotDisplay(slot.position);
}

std::vector<SlotDisplay*> BoardDisplay::GetSlotDisplays(
    const std::function<bool(SlotDisplay&)>& predicate) const {
    std::vector<SlotDisplay*> found;
    for (SlotDisplay* view : slotDisplays_)
        if (predicate(*view))
            found.push_back(view);
    return found;
}

std::vector<SlotDisplay*> BoardDisplay::GetSlotDisplaysWithItem(const ItemDescription& description) const {
    return GetSlotDisplays([&description](SlotDisplay& view) {
        const Slot* slot = view.slot();
        // A matching id is not enough: the slot must also hold an item.
        return slot && slot->item && slot->itemDescriptionId == description.id;
    });
}
