/*
 * Keeps the inventory as a list of uids, one per place, with 0 for an empty place. The stack count
 * decides the length of that list: the constructor sets it from the free costs and then listens to
 * it, so later count changes run Resize. Adding and removing only write a uid into a place and
 * raise an event; the items themselves stay with the owner and are looked up by uid when asked
 * for.
 */
#include "board/inventory/InventoryItem.h"

#include <algorithm>

#include "board/inventory/InventoryItemDescription.h"
#include "board/inventory/InventoryItemNode.h"
#include "foundation/util/Exceptions.h"
#include "state/costs/CostsDescription.h"
#include "state/items/components/ItemCostComponentDescription.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"

namespace {

// The free places: the cost entries that ask nothing, wherever they stand in the list. The
// price is asked without a player, as the item has no owner yet.
int FreePlaces(const ItemCostComponentDescription* costs) {
    if (!costs)
        return 0;
    return static_cast<int>(
        std::count_if(costs->costs.costs.begin(), costs->costs.costs.end(),
                      [](const auto& cost) { return cost && cost->GetCount(nullptr) == 0; }));
}

}  // namespace

InventoryItem::InventoryItem(const InventoryItemDescription* description) : BaseItem(description) {
    // Costs {0, 20, 0} give 2 places, as the paid entry in the middle is skipped.
    const int initialCapacity = FreePlaces(itemCostComponentDescription());
    const ItemDescription* placeholder = description ? description->emptyItemDescription.get() : nullptr;
    emptyItem_ = placeholder ? placeholder->CreateItem() : std::make_shared<BaseItem>(nullptr);
    if (StackableComponent* stack = stackableComponent()) {
        // Set before the handler is attached, so the places are built by the one Resize at the
        // end.
        stack->SetCount(initialCapacity);
        stack->CountUpdatedEvent.Add(this, &InventoryItem::Resize);
    }
    Resize();
}

InventoryItem::~InventoryItem() {
    if (StackableComponent* stack = stackableComponent())
        stack->CountUpdatedEvent.Remove(this, &InventoryItem::Resize);
}

const InventoryItemDescription* InventoryItem::inventoryItemDescription() const {
    return dynamic_cast<const InventoryItemDescription*>(itemDescription());
}

const ItemCostComponentDescription* InventoryItem::itemCostComponentDescription() const {
    return itemDescription() ? itemDescription()->FindComponentDescription<ItemCostComponentDescription>()
                             : nullptr;
}

void InventoryItem::Resize() {
    const int placeCount = static_cast<int>(inventoryUids_.size());
    // A negative count is clamped to 0, as the cast to an unsigned size would make it huge.
    const int newCapacity = std::max(0, capacity());
    // Places beyond the capacity go with their uids; those items stay the player's.
    inventoryUids_.resize(static_cast<std::size_t>(newCapacity), 0);
    InventoryCapacityChanged(newCapacity, placeCount);
}

int InventoryItem::IndexOf(int uid) const {
    const auto found = std::find(inventoryUids_.begin(), inventoryUids_.end(), uid);
    return found == inventoryUids_.end() ? -1 : static_cast<int>(found - inventoryUids_.begin());
}

std::vector<InventoryItem::ItemPtr> InventoryItem::inventoryItems() const {
    std::vector<ItemPtr> items;
    items.reserve(inventoryUids_.size());
    for (const std::int32_t uid : inventoryUids_) {
        ItemPtr held;
        // A uid the owner does not hold shows the placeholder, yet its place still counts as taken
        // in Count and TryAdd.
        if (uid != 0 && owner)
            held = owner->FindItem<BaseItem>([uid](const BaseItem& item) { return item.peekUid() == uid; });
        items.push_back(held ? held : emptyItem_);
    }
    return items;
}

int InventoryItem::Count() const {
    return static_cast<int>(std::count_if(inventoryUids_.begin(), inventoryUids_.end(),
                                          [](std::int32_t uid) { return uid != 0; }));
}

bool InventoryItem::TryAdd(const ItemPtr& item) {
    if (!isUnlocked || !item)
        return false;
    const int uid = item->uid();
    // Keeps a uid from standing in two places.
    if (IndexOf(uid) >= 0)
        return false;
    // Searching for uid 0 finds the lowest empty place, so holes are filled before the end.
    const int index = IndexOf(0);
    if (index < 0)
        return false;
    inventoryUids_[static_cast<std::size_t>(index)] = uid;
    ItemAdded(item, index);
    return true;
}

bool InventoryItem::TryRemove(const ItemPtr& item) {
    if (!item)
        return false;
    const int uid = item->peekUid();
    // An item with uid 0 must be refused here, or the search would match an empty place and report
    // a removal that never happened.
    const int index = uid == 0 ? -1 : IndexOf(uid);
    if (index < 0)
        return false;
    inventoryUids_[static_cast<std::size_t>(index)] = 0;
    ItemRemoved(item, index);
    return true;
}

std::unique_ptr<ItemNode> InventoryItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<InventoryItemNode>();
    node->inventoryUids = inventoryUids_;
    node->isUnlocked = isUnlocked;
    return node;
}

void InventoryItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* inventoryNode = dynamic_cast<const InventoryItemNode*>(&node);
    if (!inventoryNode)
        throw Halvorn::InvalidCastException("The record of an inventory must be an InventoryItemNode.");
    // The saved list replaces the places whole, so the event of the Resize below gives the saved
    // length as the old number: four saved places at capacity 2 give (2, 4).
    inventoryUids_ = inventoryNode->inventoryUids;
    isUnlocked = inventoryNode->isUnlocked;
    // A saved list longer than the capacity is cut, a shorter one padded.
    Resize();
}
