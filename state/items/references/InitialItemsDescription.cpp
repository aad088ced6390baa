#include "state/items/references/InitialItemsDescription.h"

#include "state/items/ItemDescription.h"

std::vector<std::shared_ptr<ItemNode>> InitialItemsDescription::CreateItemNodes(IdPoolInt32& uidPool) const {
    std::vector<std::shared_ptr<ItemNode>> nodes;
    for (const auto& reference : initialItems)
        if (reference && reference->itemDescription())
            nodes.push_back(reference->CreateItemNode(uidPool));
    for (const auto& random : randomItemsReferences) {
        if (!random)
            continue;
        for (auto& node : random->CreateItemNodes(uidPool)) nodes.push_back(std::move(node));
    }
    return nodes;
}

std::vector<int> InitialItemsDescription::ResolveReferences(
    Halvorn::Descriptions::IDescriptionDatabase& database) {
    std::vector<int> unknown;
    auto find = [&](int id) {
        const ItemDescription* found = database.FindDescription<ItemDescription>(id);
        if (!found)
            unknown.push_back(id);
        return found;
    };
    for (const auto& reference : initialItems) {
        auto* named = dynamic_cast<ItemReferenceDescription*>(reference.get());
        if (named && !named->item)
            named->item = find(named->itemDescriptionId);
    }
    for (const auto& random : randomItemsReferences) {
        if (!random || !random->itemDescriptions.empty())
            continue;
        for (int id : random->itemDescriptionIds)
            if (const ItemDescription* found = find(id))
                random->itemDescriptions.push_back(found);
    }
    return unknown;
}
