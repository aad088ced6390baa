#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "state/items/ItemNodeExtensions.h"
#include "state/user/LocalUserNode.h"

class BaseItem;
class CostDescription;
class CostsDescription;
class IdPoolInt32;
class ItemDescription;
class LocalUser;
class Reward;
class RewardsDescription;

// The save-side half of every change: operations on the save record that repeat, by hand, what a
// command did to the live player model. Look-ups answer none or empty for what is missing.
// A stackable description added by description is held as one record whose stack counts the
// units; other descriptions are held as one record per unit.
struct LocalUserNodeExtensions {
    using ItemNodePtr = std::shared_ptr<ItemNode>;

    // The look-ups answer records to change: each record answered is first made the user's own
    // (LocalUserNode::EditItem), so a save in flight never sees the change. Read-only callers
    // with a const record get records to read.
    static std::vector<ItemNodePtr> FindItems(LocalUserNode& user, int itemDescriptionId);
    template <class T>
    static std::vector<std::shared_ptr<T>> FindItems(LocalUserNode& user) {
        std::vector<std::shared_ptr<T>> found;
        for (std::size_t i = 0; i < user.items.size(); ++i)
            if (dynamic_cast<const T*>(user.items[i].get()))
                found.push_back(std::dynamic_pointer_cast<T>(user.EditItem(i)));
        return found;
    }
    static ItemNodePtr FindItem(LocalUserNode& user, int itemDescriptionId);
    static ItemNodePtr FindItemByUid(LocalUserNode& user, int uid);
    static std::shared_ptr<const ItemNode> FindItemByUid(const LocalUserNode& user, int uid);
    template <class T>
    static std::shared_ptr<T> FindItem(LocalUserNode& user, int itemDescriptionId) {
        return std::dynamic_pointer_cast<T>(FindItem(user, itemDescriptionId));
    }
    template <class T>
    static std::shared_ptr<T> FindItem(LocalUserNode& user) {
        return FindItem<T>(user, [](const T&) { return true; });
    }
    template <class T>
    static std::shared_ptr<T> FindItem(LocalUserNode& user, const std::function<bool(const T&)>& matchItem) {
        for (std::size_t i = 0; i < user.items.size(); ++i)
            if (const auto* typed = dynamic_cast<const T*>(user.items[i].get()); typed && matchItem(*typed))
                return std::dynamic_pointer_cast<T>(user.EditItem(i));
        return nullptr;
    }
    static std::shared_ptr<const ItemNode> FindItem(const LocalUserNode& user, int itemDescriptionId);
    template <class T>
    static std::shared_ptr<const T> FindItem(const LocalUserNode& user, int itemDescriptionId) {
        return std::dynamic_pointer_cast<const T>(FindItem(user, itemDescriptionId));
    }
    template <class T>
    static std::shared_ptr<const T> FindItem(const LocalUserNode& user) {
        for (const auto& item : user.items)
            if (auto typed = std::dynamic_pointer_cast<const T>(item))
                return typed;
        return nullptr;
    }

    // The first record of the description, or a new one made the way the live model makes a new
    // item (a fresh stack's starting count), with a uid from the pool.
    static ItemNodePtr FindOrCreateItem(LocalUserNode& user, const ItemDescription& description,
                                        IdPoolInt32& uidPool);
    template <class T>
    static std::shared_ptr<T> FindOrCreateItem(LocalUserNode& user, const ItemDescription& description,
                                               IdPoolInt32& uidPool) {
        return std::dynamic_pointer_cast<T>(FindOrCreateItem(user, description, uidPool));
    }

    template <class T>
    static std::shared_ptr<T> FindItemComponent(LocalUserNode& user, int itemDescriptionId) {
        ItemNodePtr item = FindItem(user, itemDescriptionId);
        return item ? ItemNodeExtensions::FindComponent<T>(*item) : nullptr;
    }
    // A component of a record answered by one of the look-ups above.
    template <class T>
    static std::shared_ptr<T> FindItemComponent(const LocalUserNode&, const ItemNode& itemNode) {
        return ItemNodeExtensions::FindComponent<T>(itemNode);
    }

    // Appends the record unless a record with its uid is already held.
    static void CreateItem(LocalUserNode& user, const ItemNodePtr& itemNode);
    // Adds `count` units of a description and answers the records it touched: a held stack grows
    // by the live stack's rule (past its limit when ignoreLimit); a stack not held yet becomes one
    // new record of exactly `count` units (clamped unless ignoreLimit); other descriptions get
    // `count` new records. New records take uids from the pool.
    static std::vector<ItemNodePtr> AddItem(LocalUserNode& user, const ItemDescription& description,
                                            IdPoolInt32& uidPool, int count, bool ignoreLimit = true);
    // Writes the live item's record (with the live item's uid) and adds it as below.
    static void AddItem(LocalUserNode& user, BaseItem& item);
    // A record of more than one unit joins the held stack of its description when there is one;
    // otherwise the record is appended.
    static void AddItem(LocalUserNode& user, const ItemNodePtr& itemNode);
    // Stack count of the description's record, else the number of its records.
    static int GetItemCount(const LocalUserNode& user, const ItemDescription& description);
    // The save-side payment of every cost in list order, as the live list takes them (each
    // cost's DeductOnSave); the answers are not looked at.
    static void DeductCosts(LocalUserNode& user, const CostsDescription& costs, IdPoolInt32& uidPool);
    static void DeductCost(LocalUserNode& user, const CostDescription& cost, IdPoolInt32& uidPool);
    // The costs of the description's cost component, when it has one.
    static void DeductItemCost(LocalUserNode& user, const ItemDescription& description, IdPoolInt32& uidPool);
    // Applies each reward to the save record in order; a null sequence does nothing.
    static void AddRewards(LocalUserNode& user, const std::vector<std::shared_ptr<Reward>>* rewards,
                           IdPoolInt32& uidPool);
    // Rolls the description's rewards anew for the live player and writes the items of each
    // (ResourceReward.CreateItems) as new records with borrowed uids, added as records are;
    // answers those records in order. Another reward kind fails with
    // Halvorn::InvalidCastException before it or any later reward is applied. Reserved.
    static std::vector<ItemNodePtr> AddRewardsToUserNode(LocalUserNode& user, LocalUser& localUser,
                                                         const RewardsDescription& rewards,
                                                         IdPoolInt32& uidPool);
    // Drops the first occurrence of this record object; a record not held changes nothing.
    static void RemoveItem(LocalUserNode& user, const ItemNodePtr& itemNode);
    template <class T>
    static void RemoveItems(LocalUserNode& user, const std::function<bool(const T&)>& matchItem) {
        std::vector<ItemNodePtr> kept;
        kept.reserve(user.items.size());
        for (const auto& item : user.items) {
            auto typed = std::dynamic_pointer_cast<T>(item);
            if (!typed || !matchItem(*typed))
                kept.push_back(item);
        }
        user.items = std::move(kept);
    }
    // Takes up to `count` units of a description away, walking from the last record: a record
    // without a stack is one unit; a stack gives what it holds, and an emptied stack is removed
    // unless its description (from the held description database) is permanent. Removing fewer
    // than asked is not reported. Reserved: nothing calls it.
    static void RemoveItem(LocalUserNode& user, int itemDescriptionId, int count);
    // Takes `removeCount` units of a description away, as the live TryRemoveItem does. A stack
    // must hold that many and changes by the live stack's rule (without ignoreLimit a stack above
    // its limit ends at most at the limit; an emptied stack is removed unless permanent); other
    // descriptions remove their first records in order. False, and nothing changed, on a
    // shortage; a count of 0 or less answers true.
    static bool TryRemoveItem(LocalUserNode& user, const ItemDescription& description, int removeCount,
                              bool ignoreLimit);
};
