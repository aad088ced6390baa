#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "state/context/DescriptionRef.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemNode.h"

class IdPoolInt32;

// Balance data that names an item to be created directly on the save record (the items a new
// player starts with): it makes the item's record with a uid from the save's pool.
class IItemReferenceDescription : public virtual engine::Object {
  public:
    virtual const ItemDescription* itemDescription() const = 0;
    virtual std::shared_ptr<ItemNode> CreateItemNode(IdPoolInt32& uidPool) const = 0;
};

// A reference to one item as its description creates it (a stack at its starting count).
class ItemReferenceDescription : public IItemReferenceDescription {
  public:
    ItemReferenceDescription() = default;
    explicit ItemReferenceDescription(DescriptionRef<ItemDescription> itemDescription)
        : item(itemDescription) {}

    // The item description referred to (the balance data's field `itemDescription`).
    DescriptionRef<ItemDescription> item;

    const ItemDescription* itemDescription() const override { return item.get(); }
    // The record of a throwaway item of the description, with a uid borrowed from the pool.
    std::shared_ptr<ItemNode> CreateItemNode(IdPoolInt32& uidPool) const override;
};

// A reference to a count of a stackable resource: the record's stack holds exactly `count`.
class ResourceItemReferenceDescription : public ItemReferenceDescription {
  public:
    ResourceItemReferenceDescription() = default;
    ResourceItemReferenceDescription(DescriptionRef<ItemDescription> itemDescription, int count)
        : ItemReferenceDescription(itemDescription), count(count) {}

    int count = 0;

    // Fails with Halvorn::InvalidOperationException when the description has no stack.
    std::shared_ptr<ItemNode> CreateItemNode(IdPoolInt32& uidPool) const override;
};

// Draws `count` different candidates (each listed entry at most once), each as a record holding
// one unit.
class RandomItemsReferenceDescription : public engine::Object {
  public:
    std::vector<DescriptionRef<ItemDescription>> itemDescriptions;
    int count = 0;

    // Draws again, with new uids, on every call.
    std::vector<std::shared_ptr<ItemNode>> CreateItemNodes(IdPoolInt32& uidPool) const;
};
