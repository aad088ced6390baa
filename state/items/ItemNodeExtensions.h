#pragma once

#include <memory>

#include "state/items/ItemNode.h"

class ItemComponentDescription;

// Operations on saved items, used by the save-side half of commands.
struct ItemNodeExtensions {
    // The first component record that is a T; none without a match.
    template <class T>
    static std::shared_ptr<T> FindComponent(const ItemNode& node) {
        for (const auto& component : node.components)
            if (auto typed = std::dynamic_pointer_cast<T>(component))
                return typed;
        return nullptr;
    }

    // Gives a saved item the record of a component it lacks: a fresh component's record with the
    // component description's id, appended. None (and nothing appended) when the component
    // writes no record.
    static std::shared_ptr<ItemComponentNode> AddComponent(
        ItemNode& node, const ItemComponentDescription& componentDescription);
    // The count of the record's stack, 1 without one.
    static int GetCount(const ItemNode& node);
    // Lowers the stack count by `count` when it holds that many; an emptied record stays.
    static bool TryDeductCount(ItemNode& node, int count);
};
