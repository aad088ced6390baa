#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/model/BoardItem.h"
#include "board/model/GridPosition.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/context/IBoardDisplay.h"
#include "ui/displays/GenericItemDisplay.h"

namespace Halvorn {
class IServiceLocator;
}
class Board;
class EventBus;
class FlexibleLayoutGroup;
class ItemDescription;
class SlotDisplay;

// The view of a board item: one slot view per slot, copied from the slot view template into the
// grid (whose column count is the board's), each given its slot, the board's curtain and lock
// pictures. It is rebuilt whenever it is given a board item. After the board's merge-hint time
// without any slot change it makes two mergeable items pulse and posts HintPlayedEventArgs.
// Registered as a service while it shows a board; the board commands find the board through it.
class BoardDisplay : public GenericItemDisplay<BoardItem>,
                     public IBoardDisplay,
                     public Halvorn::IServiceConsumer {
  public:
    BoardDisplay() { receivesFrameCalls_ = false; }

    // Raised once per build, when the slot views exist.
    engine::Event<BoardDisplay*> BoardReady;
    // The slot view template (a prefab name). Without one each slot gets a plain slot view:
    // the slot view, its item view and the item's merge behaviour, nothing drawn.
    std::string slotDisplayTemplate;
    FlexibleLayoutGroup* grid = nullptr;
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    EventBus* eventBus = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void SetObjectToConsume(std::shared_ptr<BoardItem> boardItem) override;
    void OnDestroy() override;

    Board* board() const;
    int curtainId() const;
    int lockId() const;

    bool hasSceneObject() const override { return gameObject() != nullptr; }
    bool isReady() const override { return ready_; }
    BaseItem* boardItem() const override { return objectToConsume().get(); }

    // The slot view at a grid position, or none.
    SlotDisplay* GetSlotDisplay(const GridPosition& position) const;
    SlotDisplay* GetSlotDisplay(const Slot& slot) const;
    // Every slot view, in the order they were built.
    const std::vector<SlotDisplay*>& GetSlotDisplays() const { return slotDisplays_; }
    std::vector<SlotDisplay*> GetSlotDisplays(const std::function<bool(SlotDisplay&)>& predicate) const;
    // The slot views whose slot holds a live item of that description.
    std::vector<SlotDisplay*> GetSlotDisplaysWithItem(const ItemDescription& description) const;

    // Whether the merge-hint wait runs now.
    bool isWaitingForHint() const { return waitingForHint_; }

  private:
    struct PositionOrder {
        bool operator()(const GridPosition& a, const GridPosition& b) const {
            return std::make_pair(a.y, a.x) < std::make_pair(b.y, b.x);
        }
    };

    void DestroySlotViews();
    SlotDisplay* MakeSlotView(Slot& slot);
    SlotDisplay* MakePlainSlotView(Slot& slot);
    void ListenToBoard();
    void StopListeningToBoard();
    void RestartMergeHint();
    engine::Routine WaitForMergeHint(float seconds);
    void PlayMergeHint();

    std::map<GridPosition, SlotDisplay*, PositionOrder> slotDisplaysByPosition_;
    std::vector<SlotDisplay*> slotDisplays_;
    bool ready_ = false;
    Board* listenedBoard_ = nullptr;
    engine::Event<Slot&, int>::Id slotChangeSubscription_ = 0;
    engine::RoutineHandle mergeHintRoutine_;
    bool waitingForHint_ = false;
};
