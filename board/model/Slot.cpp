/*
 * Keeps a board cell's item fields, lock flag and curtain in step and tells listeners about
 * changes through events. The Try methods check the present state first and return false without
 * touching the cell, while the plain ones act at once. SetItem and RemoveItem write the item
 * fields before they raise events, so listeners read the finished state. Loading from a save
 * record raises no events.
 */
#include "board/model/Slot.h"

#include "board/model/SlotNode.h"
#include "foundation/util/Exceptions.h"
#include "state/costs/BalanceData.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"

Slot::Slot(GridPosition position, bool isLocked, bool isHidden)
    : position(position), isHidden(isHidden), locked_(isLocked) {}

Slot::Slot(const Slot& other)
    : engine::Object(),
      Halvorn::Serialization::INodeSerializable(),
      position(other.position),
      itemDescriptionId(other.itemDescriptionId),
      isHidden(other.isHidden),
      itemUid(other.itemUid),
      locked_(other.isLocked()) {}

bool Slot::isEmpty() const {
    return itemDescriptionId == ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
}

const ItemDescription* Slot::itemDescription() const {
    // A lookup that gave null is tried again on the next call. Code that changes itemDescriptionId
    // must clear this cache, or the old description comes back.
    if (!cachedDescription_)
        cachedDescription_ = FindBalanceData<ItemDescription>(itemDescriptionId);
    return cachedDescription_;
}

void Slot::SetItem(const std::shared_ptr<BaseItem>& newItem) {
    const int oldUid = itemUid;
    itemUid = newItem ? newItem->uid() : 0;
    item = newItem;
    itemDescriptionId = newItem && newItem->itemDescription() ? newItem->itemDescription()->Id()
                                                              : ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    cachedDescription_ = nullptr;
    // The old uid goes along because the cell already holds the new one. SetItem(nullptr) empties
    // the cell but raises only this event, not ItemRemovedEvent.
    ItemChangedEvent(*this, oldUid);
}

bool Slot::TrySetItem(const std::shared_ptr<BaseItem>& newItem) {
    if (isLocked())
        return false;
    SetItem(newItem);
    return true;
}

void Slot::RemoveItem() {
    const int oldUid = itemUid;
    itemDescriptionId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    itemUid = 0;
    item = nullptr;
    cachedDescription_ = nullptr;
    ItemChangedEvent(*this, oldUid);
    ItemRemovedEvent(*this, oldUid);
}

bool Slot::TryRemoveItem() {
    if (isLocked())
        return false;
    RemoveItem();
    return true;
}

void Slot::Show(bool show) {
    isHidden = !show;
    ShownEvent(*this);
    if (isEmpty())
        TryUnlock(isLocked());
}

bool Slot::TryShow(bool show) {
    // isHidden has the opposite sense of show, so equal values mean a change is due: a visible
    // cell (false) with show true returns false.
    if (isHidden != show)
        return false;
    Show(show);
    return true;
}

void Slot::Unlock(bool setAsUnlock) {
    // On a hidden cell either argument stores true. On a visible one Unlock(true) stores false and
    // Unlock(false) stores true.
    locked_ = LockStateAfterUnlock(setAsUnlock);
    LockedEvent(*this);
}

bool Slot::TryUnlock(bool setAsUnlock) {
    if (LockStateAfterUnlock(setAsUnlock) == isLocked())
        return false;
    Unlock(setAsUnlock);
    return true;
}

void Slot::SetOrderTarget(OrderMergeable* orderMergeable) {
    OrderTargetSetEvent(*this, orderMergeable);
}

std::unique_ptr<SlotNode> Slot::ToSlotNode() const {
    auto node = std::make_unique<SlotNode>();
    node->xPosition = position.x;
    node->yPosition = position.y;
    node->itemDescriptionId = itemDescriptionId;
    node->itemUid = itemUid;
    node->isLocked = isLocked();
    node->isHidden = isHidden;
    return node;
}

void Slot::FromSlotNode(const SlotNode& node) {
    position = {node.xPosition, node.yPosition};
    itemDescriptionId = node.itemDescriptionId;
    itemUid = node.itemUid;
    // A hidden cell was saved with isLocked true, so it comes back with both flags set.
    locked_ = node.isLocked;
    isHidden = node.isHidden;
    cachedDescription_ = nullptr;
}

std::unique_ptr<Halvorn::Serialization::INode> Slot::ToNode() const {
    return ToSlotNode();
}

void Slot::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* slotNode = dynamic_cast<const SlotNode*>(&node);
    if (!slotNode)
        throw Halvorn::InvalidCastException("The record of a slot must be a SlotNode.");
    FromSlotNode(*slotNode);
}
