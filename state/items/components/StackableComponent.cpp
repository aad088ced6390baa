/*
 * Changes an item's stack count in two forms, the live stack and its save record, using
 * StackCountRule with the limit that each form resolves. A limit held by the stack or record
 * itself wins over the description's when it is above 0. On the live stack, limited changes go
 * through SetCount, which compares before raising the event, while changes that ignore the limit
 * write the count directly. ToNode and FromNode carry count and limit between the two forms.
 */
#include "state/items/components/StackableComponent.h"

#include <algorithm>

#include "state/items/components/StackCountRule.h"

#include "foundation/util/Exceptions.h"
#include "state/items/components/StackableComponentNode.h"

std::shared_ptr<ItemComponent> StackableComponentDescription::CreateItemComponent() const {
    return std::make_shared<StackableComponent>(this);
}

int StackableComponentNodeExtensions::Limit(const StackableComponentNode& node,
                                            const StackableComponentDescription* description) {
    if (node.maxCount > 0)
        return node.maxCount;
    return description ? description->maxCount : 0;
}

void StackableComponentNodeExtensions::SetCount(StackableComponentNode& node,
                                                const StackableComponentDescription* description, int value) {
    node.count = StackCountRule::Clamp(value, Limit(node, description));
}

void StackableComponentNodeExtensions::AddCount(StackableComponentNode& node,
                                                const StackableComponentDescription* description, int amount,
                                                bool ignoreLimit) {
    node.count = StackCountRule::AfterAdd(node.count, amount, Limit(node, description), ignoreLimit);
}

void StackableComponentNodeExtensions::RemoveCount(StackableComponentNode& node,
                                                   const StackableComponentDescription* description,
                                                   int amount, bool ignoreLimit) {
    node.count = StackCountRule::AfterRemove(node.count, amount, Limit(node, description), ignoreLimit);
}

bool StackableComponentNodeExtensions::IsAtMaxCount(const StackableComponentNode& node,
                                                    const StackableComponentDescription& description) {
    return description.maxCount > 0 && node.count >= description.maxCount;
}

StackableComponent::StackableComponent(const StackableComponentDescription* description)
    : ItemComponentOf<StackableComponentDescription>(description) {
    // A null description counts as not permanent, so such a stack starts at 1 and has no limit.
    const bool permanent = description && description->permanent;
    if (!permanent)
        count_ = 1;
    // Copies the description's limit into the stack's own. The starting count of 0 or 1 never
    // exceeds a limit above 0, so SetCount returns early here.
    SetMaxCount(description ? description->maxCount : 0);
}

void StackableComponent::SetCount(int value) {
    value = StackCountRule::Clamp(value, maxCount());
    // Compared after clamping: at 10 of 10, SetCount(15) becomes 10 and stops here.
    if (value == count_)
        return;
    // Stored before the event, so that a listener reading count() sees the new value.
    count_ = value;
    CountUpdatedEvent.Invoke();
}

int StackableComponent::maxCount() const {
    if (maxCount_ > 0)
        return maxCount_;
    const StackableComponentDescription* stackDescription = description();
    return stackDescription ? stackDescription->maxCount : 0;
}

void StackableComponent::SetMaxCount(int value) {
    maxCount_ = value;
    // A value of 0 or less leaves the count alone and lets maxCount() fall back to the
    // description.
    if (value > 0)
        SetCount(std::min(count_, maxCount()));
}

void StackableComponent::AddCount(int amountToAdd, bool ignoreLimit) {
    if (!ignoreLimit) {
        // Even an add of 0 pulls an overfull stack back: 13 with a limit of 10 becomes 10.
        SetCount(count_ + amountToAdd);
        return;
    }
    count_ = StackCountRule::AfterAdd(count_, amountToAdd, maxCount(), true);
    CountUpdatedEvent.Invoke();
}

void StackableComponent::RemoveCount(int amountToRemove, bool ignoreLimit) {
    if (!ignoreLimit) {
        SetCount(count_ - amountToRemove);
        return;
    }
    count_ = StackCountRule::AfterRemove(count_, amountToRemove, maxCount(), true);
    CountUpdatedEvent.Invoke();
}

bool StackableComponent::IsAtMaxCount() const {
    const int limit = maxCount();
    return limit > 0 && count_ >= limit;
}

std::unique_ptr<Halvorn::Serialization::INode> StackableComponent::ToNode() const {
    auto node = std::make_unique<StackableComponentNode>();
    node->id = description() ? description()->id : 0;
    node->count = count_;
    // Saves the resolved limit, so after loading it is the stack's own and wins over the
    // description's.
    node->maxCount = maxCount();
    return node;
}

void StackableComponent::FromNode(const Halvorn::Serialization::INode& node) {
    // The pointer cast gives null instead of throwing, so a wrong record is refused before either
    // field changes.
    const auto* stackNode = dynamic_cast<const StackableComponentNode*>(&node);
    if (!stackNode)
        throw Halvorn::InvalidCastException("The node is not a StackableComponentNode.");
    count_ = stackNode->count;
    maxCount_ = stackNode->maxCount;
}
