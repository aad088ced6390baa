#include "state/items/references/InitialItemsDescription.h"

std::vector<std::shared_ptr<ItemNode>> InitialItemsDescription::CreateItemNodes(IdPoolInt32& uidPool) const {
    std::vector<std::shared_ptr<ItemNode>> nodes;
    for (const auto& reference : initialItems)
        if (reference)
            nodes.push_back(reference->CreateItemNode(uidPool));
    for (const auto& random : randomItemsReferences) {
        if (!random)
            continue;
        for (auto& node : random->CreateItemNodes(uidPool)) nodes.push_back(std::move(node));
    }
    return nodes;
}
