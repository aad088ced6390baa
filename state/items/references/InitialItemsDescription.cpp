/*
 * Gathers the records of the fixed references and then of the random ones into one list, all
 * taking uids from the caller's pool, so changing the order of the loops changes the uids.
 */
#include "state/items/references/InitialItemsDescription.h"

#include "engine/log/Log.h"
#include "state/items/ItemDescription.h"

std::vector<std::shared_ptr<ItemNode>> InitialItemsDescription::CreateItemNodes(IdPoolInt32& uidPool) const {
    std::vector<std::shared_ptr<ItemNode>> nodes;
    for (const auto& reference : initialItems) {
        if (!reference)
            continue;
        // Tested before CreateItemNode, which throws for a missing description and would end the
        // whole list. The skipped reference borrows no uid.
        if (!reference->itemDescription()) {
            const auto* named = dynamic_cast<const ItemReferenceDescription*>(reference.get());
            engine::Log::Error("Initial items " + std::to_string(Id()) + ": no item description " +
                                   std::to_string(named ? named->item.id() : 0) + "; left out.",
                               "InitialItemsDescription");
            continue;
        }
        nodes.push_back(reference->CreateItemNode(uidPool));
    }
    for (const auto& random : randomItemsReferences) {
        if (!random)
            continue;
        for (auto& node : random->CreateItemNodes(uidPool)) nodes.push_back(std::move(node));
    }
    return nodes;
}
