#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/serialization/INode.h"
#include "state/items/BaseItem.h"

namespace Halvorn::Descriptions {
class IDescriptionDatabase;
}
class IRequirementContext;
class IValidationService;
class LocalUserNode;

// The player as gameplay sees it: identities, a clock offset and every live item, indexed by
// description id. It is built once from the save record (FromNode) and then changed by commands;
// the save record gets the same changes separately and this model is never written back.
//
// Items are kept in insertion order; the first item of an id is the first one stored. A
// stackable description added by description is one item whose stack counts the units.
class LocalUser : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    using ItemPtr = std::shared_ptr<BaseItem>;

    LocalUser(Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase,
              IValidationService* validationService, IRequirementContext* requirementContext);
    LocalUser(const LocalUser&) = delete;
    LocalUser& operator=(const LocalUser&) = delete;
    ~LocalUser() override;

    // Raised after units were added (item, units added to it).
    engine::Event<const ItemPtr&, int> AddItemEvent;
    // Raised when units are taken away (item, units taken from it).
    engine::Event<const ItemPtr&, int> SubtractItemEvent;

    std::string userId;
    std::string analyticsId;
    std::string gameCenterId;
    std::string googleId;
    // Set only when a Game Center player is linked; not in the save record.
    std::string appleId;
    std::string appleSignInId;
    std::string friendCode;
    // Shown as the player's reference in support e-mails.
    std::string secret;
    std::string gameVersion;
    // Seconds; the app shell hands it to the game clock once the user is ready.
    float timeOffset = 0.0f;

    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase = nullptr;
    IValidationService* validationService = nullptr;
    IRequirementContext* requirementContext = nullptr;

    // --- queries ---
    const std::vector<ItemPtr>& items() const { return items_; }
    bool HasItem(int itemDescriptionId) const;
    bool HasItem(const ItemDescription& description) const { return HasItem(description.Id()); }
    template <class T>
    bool HasItem() const {
        return FindItem<T>() != nullptr;
    }
    ItemPtr FindItem(int itemDescriptionId) const;
    template <class T>
    std::shared_ptr<T> FindItem() const {
        for (const auto& item : items_)
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                return typed;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> FindItem(int itemDescriptionId) const {
        return std::dynamic_pointer_cast<T>(FindItem(itemDescriptionId));
    }
    template <class T = BaseItem>
    std::shared_ptr<T> FindItem(const std::function<bool(const T&)>& matchItem) const {
        for (const auto& item : items_)
            if (auto typed = std::dynamic_pointer_cast<T>(item); typed && matchItem(*typed))
                return typed;
        return nullptr;
    }
    bool TryFindItem(int itemDescriptionId, ItemPtr& item) const;
    template <class T>
    bool TryFindItem(std::shared_ptr<T>& item) const {
        item = FindItem<T>();
        return item != nullptr;
    }
    template <class T>
    bool TryFindItem(int itemDescriptionId, std::shared_ptr<T>& item) const {
        item = FindItem<T>(itemDescriptionId);
        return item != nullptr;
    }
    // The live set of the items of an id (empty when none). A caller that changes the model while
    // walking it copies it first.
    const std::vector<ItemPtr>& FindItems(int itemDescriptionId) const;
    template <class T>
    std::vector<std::shared_ptr<T>> FindItems(
        const std::function<bool(const T&)>& matchItem = nullptr) const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& item : items_)
            if (auto typed = std::dynamic_pointer_cast<T>(item); typed && (!matchItem || matchItem(*typed)))
                found.push_back(typed);
        return found;
    }
    // The first item whose description is a TDescription and satisfies the predicate.
    template <class TDescription>
    ItemPtr FindItemByDescriptionType(
        const std::function<bool(const TDescription&)>& matchItem = nullptr) const {
        for (const auto& item : items_) {
            const auto* description = dynamic_cast<const TDescription*>(item->itemDescription());
            if (description && (!matchItem || matchItem(*description)))
                return item;
        }
        return nullptr;
    }
    template <class TDescription, class S>
    std::shared_ptr<S> FindItemByDescriptionType(
        const std::function<bool(const TDescription&)>& matchItem = nullptr) const {
        return std::dynamic_pointer_cast<S>(FindItemByDescriptionType<TDescription>(matchItem));
    }
    template <class TDescription>
    std::vector<ItemPtr> FindItemsByDescriptionType(
        const std::function<bool(const TDescription&)>& matchItem = nullptr) const {
        std::vector<ItemPtr> found;
        for (const auto& item : items_) {
            const auto* description = dynamic_cast<const TDescription*>(item->itemDescription());
            if (description && (!matchItem || matchItem(*description)))
                found.push_back(item);
        }
        return found;
    }
    // Stackable description: the held item's stack count (0 when none). Otherwise the number of
    // held items of exactly that description object.
    int GetItemCount(const ItemDescription& description) const;

    virtual std::string GetName() const { return {}; }
    // The player's level: that of the held player-level item, 0 when none is held.
    virtual int GetLevel() const;
    virtual IRequirementContext* GetDefaultRequirementContext() const { return requirementContext; }

    // --- changes ---
    // A new item of the description, owned and stored; no event.
    ItemPtr CreateItem(const ItemDescription& description);
    // Stores a given item (giving it a uid when it has none) and raises AddItemEvent(item, 1).
    void CreateItem(const ItemPtr& item);
    // The first item of the description, or a new one (AddItemEvent(item, 1)).
    ItemPtr FindOrCreateItem(const ItemDescription& description);
    template <class T>
    std::shared_ptr<T> FindOrCreateItem(const ItemDescription& description) {
        return std::dynamic_pointer_cast<T>(FindOrCreateItem(description));
    }
    // Adds `count` units. Stackable: the held item's stack grows (a stack not held yet is created
    // holding exactly `count`), clamped to its limit unless ignoreLimit, with one
    // AddItemEvent(item, count). Otherwise `count` new items, one event each.
    std::vector<ItemPtr> AddItem(const ItemDescription& description, int count, bool ignoreLimit);
    // Grows a live item's stack by `count`; a held item then raises AddItemEvent(item, count),
    // an item not held yet is stored as by CreateItem(item).
    void AddItem(const ItemPtr& item, int count, bool ignoreLimit);
    // Joins a given item to the held stack of its description, or stores it. Reserved.
    void AddItem(const ItemPtr& item, bool ignoreLimit);
    // Adds a record's units by its description; a non-stackable item then reads the record.
    // Reserved. Fails with Halvorn::InvalidOperationException for an unknown description id.
    ItemPtr AddItem(const ItemNode& itemNode);
    // Lowers a held item's stack by `count` (never below 0; the item stays held) and raises
    // SubtractItemEvent(item, count). False only when the item is not held.
    bool TrySubtractItem(const ItemPtr& item, int count, bool ignoreLimit);
    // Takes `removeCount` units of a description away; false, and nothing changed, on a shortage.
    // The event for an item is raised before that item is taken away.
    bool TryRemoveItem(const ItemDescription& description, int removeCount, bool ignoreLimit);
    // Takes a held item away, releases its uid and raises SubtractItemEvent(item, 1).
    bool TryRemoveItem(const ItemPtr& item);
    // Takes a held item out of the model; no event, no uid release.
    bool Remove(const ItemPtr& item);
    void StoreItem(int itemDescriptionId, const ItemPtr& item);

    // --- record form ---
    // A record of the identities and every item's record. Reserved.
    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Fills this (new) user from a LocalUserNode. Fails with Halvorn::InvalidCastException for
    // another record kind and Halvorn::InvalidOperationException for an item whose description
    // id is unknown.
    void FromNode(const Halvorn::Serialization::INode& node) override;

  private:
    const ItemDescription& RequireItemDescription(int itemDescriptionId) const;
    bool HoldsUid(int uid) const;

    // Lets go of every held item's filing (the items may outlive the model).
    void ForgetItems();

    std::vector<ItemPtr> items_;
    // Every held item by the description id it is filed under (BaseItem::storedUnder_).
    std::unordered_map<int, std::vector<ItemPtr>> itemsById_;
};
