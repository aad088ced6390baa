#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/serialization/INode.h"
#include "state/items/ItemComponent.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemNode.h"

class LocalUser;
class StackableComponent;

// A live item: an item description joined with the live components of this one instance and a
// uid. Items are held by the live player model; their save form is an ItemNode.
//
// Uids: 0 means "none yet". Reading uid() then takes the next free temporary negative id from
// UniqueIdCreator; reading a record with a non-zero uid adopts it and marks it used.
class BaseItem : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    explicit BaseItem(const ItemDescription* itemDescription);
    // Components point back at their item, so an item is never copied.
    BaseItem(const BaseItem&) = delete;
    BaseItem& operator=(const BaseItem&) = delete;

    // The player that holds the item; set when the live model stores it.
    LocalUser* owner = nullptr;

    const ItemDescription* itemDescription() const { return itemDescription_; }
    void SetItemDescription(const ItemDescription* description) { itemDescription_ = description; }

    // One component per component description that creates one, in description order.
    const std::vector<std::shared_ptr<ItemComponent>>& components() const { return components_; }

    // The uid, assigning a temporary negative one on first read.
    int uid() const;
    void SetUid(int uid) { uid_ = uid; }
    void ResetUid() { uid_ = 0; }
    // The uid as it is now, without assigning one (0 when none yet).
    int peekUid() const { return uid_; }

    // The item's stack, or none; the first successful lookup is cached.
    StackableComponent* stackableComponent() const;
    // The stack count, 1 for an item without a stack.
    int GetCount() const;

    template <class T>
    T* FindComponent() const {
        for (const auto& component : components_)
            if (auto* typed = dynamic_cast<T*>(component.get()))
                return typed;
        return nullptr;
    }

    // The item's save record: the subclass's own record, its ids and one record per component
    // that writes one.
    std::unique_ptr<ItemNode> WriteItemNode() const;
    // Restores uid and components from a record; component records are matched by component
    // description id. A record whose id matches no component (a damaged save) is read by the
    // first component left without a record whose records are of the same class (the one the
    // save side's look-ups by class find); other records are ignored.
    void ReadItemNode(const ItemNode& node);

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Fails with Halvorn::InvalidCastException when the record is not an ItemNode.
    void FromNode(const Halvorn::Serialization::INode& node) override;

  protected:
    // A new record of the item class's own record type, filled with the class's own fields.
    virtual std::unique_ptr<ItemNode> WriteSaveDataImpl() const;
    // Reads the item class's own fields.
    virtual void ReadSaveDataImpl(const ItemNode& node);

  private:
    // The live model keeps its own filing on the item (an index of its own per item cost more than the item).
    friend class LocalUser;

    // The records ReadItemNode's first pass matched to no component, read as it describes.
    void ReadUnmatchedComponentNodes(const ItemNode& node,
                                     const std::function<ItemComponent*(const ItemComponentNode&)>& matching);

    std::vector<std::shared_ptr<ItemComponent>> components_;
    const ItemDescription* itemDescription_;
    // Assigned on first read, so reading is const.
    mutable int uid_ = 0;
    // The description id the item is filed under in storedIn_, the model that holds it (null when none).
    int storedUnder_ = 0;
    const LocalUser* storedIn_ = nullptr;
    mutable StackableComponent* stackableComponent_ = nullptr;
};

// A BaseItem whose description is typed; the typed accessor yields none when the description is
// of another kind.
template <class TDescription>
class BaseItemOf : public BaseItem {
  public:
    explicit BaseItemOf(const ItemDescription* description) : BaseItem(description) {}

    const TDescription* itemDescription() const {
        return dynamic_cast<const TDescription*>(BaseItem::itemDescription());
    }
};
