#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/commands/SlotItemCommands.h"
#include "board/model/GridPosition.h"

namespace Halvorn::Time {
class IGameDateTime;
}
class MergeableBehaviour;
class MergeableItemComponent;
class MixerBehaviour;
class MixerItemComponent;

// Dropping an item on another that it merges with: both become the next level of the target's
// family on the target's slot, and a merge may roll extra items around it.
class MergeItemsCommand : public SlotInteractionCommand {
  public:
    std::shared_ptr<BaseItem> newItem;
    int oringUidToRemove = 0;
    int destinationUidToRemove = 0;

    // The first merge behaviour among the slot view's children, and whether it is enabled.
    static bool HasMergeBehaviour(SlotDisplay* slotDisplay, MergeableBehaviour*& behaviour);

    bool TryChangeModel() override;
    void OfflineValidation() override;

  private:
    bool Merge(const MergeableItemComponent& target, Slot& destinationSlot, Slot& originSlot);
};

// Feeding an ingredient to a mixer: the dragged item goes into the mixer on the target slot when
// the mixer waits for ingredients (no stock, no mix running) and its recipe still lacks that
// item. A refused mix lets the drop go on to the move.
class MixItemsCommand : public SlotInteractionCommand {
  public:
    MixerItemComponent* itemComponent = nullptr;
    int oringUidToRemove = 0;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;

    // The first mixer behaviour among the slot view's children, and whether it is enabled.
    static bool HasMixerBehaviour(SlotDisplay* slotDisplay, MixerBehaviour*& behaviour);

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    bool TryChangeModel() override;
    // The ingredient's record goes, the mixer's record takes its state, then the board step.
    void OfflineValidation() override;

  private:
    std::shared_ptr<BaseItem> mixerItem_;
};

// Placing the dragged item on a slot; an item there is pushed to the nearest free slot no
// farther than the origin. Never refused.
class MoveItemsCommand : public SlotInteractionCommand {
  public:
    bool TryChangeModel() override;
};

// Places new items of the given ids on the free slots nearest a source slot, ring by ring.
class DropOutcomeCommand : public BoardValidationCommand {
  public:
    using SlotsAction = std::function<void(const std::vector<Slot*>&)>;

    Slot* source = nullptr;
    int maxDistance = 0;
    std::vector<int> itemIds;
    Slot* destinationSlot = nullptr;
    // The slots that received items, in fill order.
    std::vector<Slot*> droppedItems;

    using BoardValidationCommand::Run;
    void Run(Slot* sourceSlot, std::vector<int> ids, int distance, SlotsAction successCallback,
             Action failCallback);
    void Run(const GridPosition& position, std::vector<int> ids, int distance, SlotsAction successCallback,
             Action failCallback);

    // Fails at the first id without a free slot, keeping the items placed so far; empty-item ids
    // are skipped.
    bool TryChangeModel() override;

  private:
    void ShowFlyingFromSource(Slot& filled, Slot& from) const;
};
