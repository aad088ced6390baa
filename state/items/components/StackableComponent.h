#pragma once

#include "engine/core/Event.h"
#include "state/items/ItemComponent.h"
#include "state/items/components/StackableComponentDescription.h"

// The stack count of an item, kept within 0..maxCount (a maxCount of 0 or less: no limit).
// CountUpdatedEvent is raised when the count changes through the count setter, and on every
// AddCount/RemoveCount that ignores the limit; construction and FromNode raise nothing.
class StackableComponent : public ItemComponentOf<StackableComponentDescription> {
  public:
    explicit StackableComponent(const StackableComponentDescription* description);

    engine::Event<> CountUpdatedEvent;

    int count() const { return count_; }
    // Clamps to 0 and to the effective maximum; raises the event only when the value changes.
    void SetCount(int value);
    // The stack's own limit when above 0, else the description's.
    int maxCount() const;
    // Stores the stack's own limit; a value above 0 clamps the count at once.
    void SetMaxCount(int value);

    // Without ignoreLimit: count + amount through the setter. With it: max(0, amount) is added
    // past any limit and the event is always raised.
    void AddCount(int amountToAdd, bool ignoreLimit);
    // Without ignoreLimit: count - amount through the setter. With it: min(count, amount) is
    // taken off directly and the event is always raised.
    void RemoveCount(int amountToRemove, bool ignoreLimit);

    bool IsEmpty() const { return count_ == 0; }
    bool IsAtMaxCount() const;

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Takes count and limit as saved, unclamped and without an event. Fails with
    // Halvorn::InvalidCastException for a record of another kind.
    void FromNode(const Halvorn::Serialization::INode& node) override;

  private:
    int maxCount_ = 0;
    int count_ = 0;
};
