#pragma once

#include <memory>

#include "board/model/GridPosition.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/serialization/INode.h"

class BaseItem;
class ItemDescription;
class OrderMergeable;
class SlotNode;

// One cell of a board: at most one item, a lock and a curtain. A hidden cell is always locked
// as well (isLocked reads both flags). The cell refers to its live item, which the player holds.
class Slot : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    engine::Event<Slot&, OrderMergeable*> OrderTargetSetEvent;
    engine::Event<Slot&> ShownEvent;
    engine::Event<Slot&> LockedEvent;
    engine::Event<Slot&, int> ItemChangedEvent;
    engine::Event<Slot&, int> ItemRemovedEvent;

    GridPosition position;
    // 20000 means empty; 0 is a placeholder that is neither an item nor empty.
    int itemDescriptionId = 0;
    bool isHidden = false;
    int itemUid = 0;
    std::shared_ptr<BaseItem> item;

    Slot() = default;
    Slot(GridPosition position, bool isLocked, bool isHidden);
    // Copies the cell's position, curtain, item id and uid (not the live item); the copy is
    // locked when the source is locked or hidden.
    Slot(const Slot& other);
    Slot& operator=(const Slot&) = delete;

    bool isLocked() const { return locked_ || isHidden; }
    bool isEmpty() const;
    // The description of itemDescriptionId, looked up once in the held description database.
    const ItemDescription* itemDescription() const;

    // Puts the item in the cell without looking at the lock.
    void SetItem(const std::shared_ptr<BaseItem>& newItem);
    bool TrySetItem(const std::shared_ptr<BaseItem>& newItem);
    // Empties the cell without looking at the lock; the item stays with the player.
    void RemoveItem();
    bool TryRemoveItem();
    bool CanSetNewItem() const { return !isLocked(); }

    // Lifts (show) or drops the curtain; a shown empty cell also unlocks.
    void Show(bool show);
    bool TryShow(bool show);
    // Unlocks (or locks); a hidden cell stays locked.
    void Unlock(bool setAsUnlock);
    bool TryUnlock(bool setAsUnlock);
    void SetOrderTarget(OrderMergeable* orderMergeable);

    int GetDistanceTo(const GridPosition& other) const { return position.DistanceTo(other); }
    int GetDistanceTo(const Slot& other) const { return position.DistanceTo(other.position); }

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Fails with Halvorn::InvalidCastException for another record kind.
    void FromNode(const Halvorn::Serialization::INode& node) override;
    std::unique_ptr<SlotNode> ToSlotNode() const;
    void FromSlotNode(const SlotNode& node);

  private:
    bool LockStateAfterUnlock(bool setAsUnlock) const { return !setAsUnlock || isHidden; }

    bool locked_ = false;
    mutable const ItemDescription* cachedDescription_ = nullptr;
};
