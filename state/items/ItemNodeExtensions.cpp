/*
 * Works on saved item records without a live item. AddComponent makes a temporary live component
 * just to obtain its starting record, while the count methods use the first stack record.
 */
#include "state/items/ItemNodeExtensions.h"

#include "state/items/ItemComponent.h"
#include "state/items/components/StackableComponentNode.h"

std::shared_ptr<ItemComponentNode> ItemNodeExtensions::AddComponent(
    ItemNode& node, const ItemComponentDescription& componentDescription) {
    std::shared_ptr<ItemComponent> component = componentDescription.CreateItemComponent();
    if (!component)
        return nullptr;
    auto componentNode = std::dynamic_pointer_cast<ItemComponentNode>(
        std::shared_ptr<Halvorn::Serialization::INode>(component->ToNode()));
    if (!componentNode)
        return nullptr;
    // Set here because the id is what later matches the record to its component description.
    componentNode->id = componentDescription.id;
    node.components.push_back(componentNode);
    return componentNode;
}

int ItemNodeExtensions::GetCount(const ItemNode& node) {
    auto stack = FindComponent<StackableComponentNode>(node);
    return stack ? stack->count : 1;
}

bool ItemNodeExtensions::TryDeductCount(ItemNode& node, int count) {
    auto stack = FindComponent<StackableComponentNode>(node);
    // Checked before subtracting, so taking 7 from a stack of 5 fails and leaves 5.
    if (!stack || stack->count < count)
        return false;
    stack->count -= count;
    return true;
}
