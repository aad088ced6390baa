/*
 * Turns item references into save records by creating a temporary item, giving it a uid from the
 * pool and writing it out. The resource reference lets the plain one build the record and then
 * replaces the count in it, while the random reference sets the count on the live item before
 * writing.
 */
#include "state/items/references/ItemReferenceDescription.h"

#include <string>

#include "foundation/ids/IdPoolInt32.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/RandomUtils.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"

namespace {
// Writes a throwaway item's record with a pool uid; the uid is set before writing so the item
// never takes a temporary uid.
std::shared_ptr<ItemNode> WriteWithPoolUid(BaseItem& item, IdPoolInt32& uidPool) {
    item.SetUid(uidPool.BorrowId());
    return item.WriteItemNode();
}
}  // namespace

std::shared_ptr<ItemNode> ItemReferenceDescription::CreateItemNode(IdPoolInt32& uidPool) const {
    const ItemDescription* description = item.get();
    if (!description)
        throw Halvorn::InvalidOperationException("The item reference to " + std::to_string(item.id()) +
                                                 " names no item description.");
    std::shared_ptr<BaseItem> created = description->CreateItem();
    return WriteWithPoolUid(*created, uidPool);
}

std::shared_ptr<ItemNode> ResourceItemReferenceDescription::CreateItemNode(IdPoolInt32& uidPool) const {
    std::shared_ptr<ItemNode> node = ItemReferenceDescription::CreateItemNode(uidPool);
    auto stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*node);
    if (!stack)
        throw Halvorn::InvalidOperationException("The resource item reference to '" + item->name + "' (" +
                                                 std::to_string(item.id()) +
                                                 ") names an item without a stack.");
    // Assigned directly, not through StackCountRule, so the count is neither limited nor raised to
    // 0.
    stack->count = count;
    return node;
}

std::vector<std::shared_ptr<ItemNode>> RandomItemsReferenceDescription::CreateItemNodes(
    IdPoolInt32& uidPool) const {
    std::vector<std::shared_ptr<ItemNode>> nodes;
    // A copy to draw from, so each call starts again with the full list.
    std::vector<DescriptionRef<ItemDescription>> remaining = itemDescriptions;
    // The size is cast to int so that a negative count makes no records instead of comparing as a
    // huge unsigned number. With 2 usable candidates and a count of 5, the loop ends after 2
    // records.
    while (static_cast<int>(nodes.size()) < count && !remaining.empty()) {
        const auto index = static_cast<std::size_t>(RandomUtils::PickRandomIndex(remaining));
        // Read before the erase, which shifts later entries down to this index.
        const ItemDescription* picked = remaining[index].get();
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
        // The entry is already removed, so an unresolved candidate costs no place in the count and
        // the loop still ends.
        if (!picked)
            continue;
        std::shared_ptr<BaseItem> created = picked->CreateItem();
        // A permanent stack would otherwise start at 0; an item without a stack is written as
        // created.
        if (StackableComponent* stack = created->stackableComponent())
            stack->SetCount(1);
        nodes.push_back(WriteWithPoolUid(*created, uidPool));
    }
    return nodes;
}
