/*
 * Decides stack rules from the description's first stack component and fills new stacks through
 * the live item's stack.
 */
#include "state/items/ItemUnits.h"

#include "state/items/BaseItem.h"
#include "state/items/components/StackableComponent.h"

bool ItemUnits::IsStackable(const ItemDescription& description) {
    return description.HasComponentDescription<StackableComponentDescription>();
}

bool ItemUnits::IsPermanent(const ItemDescription& description) {
    const auto* stack = description.FindComponentDescription<StackableComponentDescription>();
    return stack && stack->permanent;
}

void ItemUnits::FillNewStack(BaseItem& item, int count, bool ignoreLimit) {
    StackableComponent* stack = item.stackableComponent();
    if (!stack)
        return;
    // Clears the starting units first: a new stack holding 1 that is granted 3 ends with 3, not 4.
    stack->SetCount(0);
    stack->AddCount(count, ignoreLimit);
}
