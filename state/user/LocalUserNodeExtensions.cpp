/*
 * Finds, adds, pays for, rewards and removes item records in the save record's list. Look-ups on a
 * changeable record scan for an index first and pass just the match to EditItem, so records that
 * are merely scanned are not copied. AddItem by description grows a held stack or writes new
 * records with borrowed uids and hands them to the record overload, which appends them or joins
 * them to a stack. Costs and rewards change the record themselves, given the same user and uid
 * pool.
 */
#include "state/user/LocalUserNodeExtensions.h"

#include <algorithm>
#include <utility>

#include "foundation/ids/IdPoolInt32.h"
#include "foundation/util/Exceptions.h"
#include "state/costs/BalanceData.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemUnits.h"
#include "state/items/components/ItemCostComponentDescription.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/meta_api/ResourceReward.h"
#include "state/meta_api/RewardsDescription.h"

using ItemNodePtr = LocalUserNodeExtensions::ItemNodePtr;

namespace {

// The index of the first held record that matches, or the list's size.
template <class Match>
std::size_t IndexOf(const LocalUserNode& user, Match match) {
    // Null slots are stepped over before match runs, so match can take a reference. On a miss
    // among three records i ends at 3, which callers compare with the size.
    std::size_t i = 0;
    while (i < user.items.size() && !(user.items[i] && match(*user.items[i]))) ++i;
    return i;
}

// The bound check comes first because EditItem throws on the index IndexOf answers for a miss. The
// pointer is answered by value, so it outlives later changes to the list.
ItemNodePtr EditFirst(LocalUserNode& user, std::size_t index) {
    return index < user.items.size() ? user.EditItem(index) : nullptr;
}

}  // namespace

std::vector<ItemNodePtr> LocalUserNodeExtensions::FindItems(LocalUserNode& user, int itemDescriptionId) {
    std::vector<ItemNodePtr> found;
    // EditItem swaps a slot's record without changing the list's length, so the walk by index
    // stays valid while records are copied.
    for (std::size_t i = 0; i < user.items.size(); ++i)
        if (user.items[i] && user.items[i]->id == itemDescriptionId)
            found.push_back(user.EditItem(i));
    return found;
}

ItemNodePtr LocalUserNodeExtensions::FindItem(LocalUserNode& user, int itemDescriptionId) {
    return EditFirst(user, IndexOf(user, [&](const ItemNode& item) { return item.id == itemDescriptionId; }));
}

ItemNodePtr LocalUserNodeExtensions::FindItemByUid(LocalUserNode& user, int uid) {
    return EditFirst(user, IndexOf(user, [&](const ItemNode& item) { return item.uid == uid; }));
}

std::shared_ptr<const ItemNode> LocalUserNodeExtensions::FindItem(const LocalUserNode& user,
                                                                  int itemDescriptionId) {
    const std::size_t index =
        IndexOf(user, [&](const ItemNode& item) { return item.id == itemDescriptionId; });
    // Answers the shared record itself without EditItem: reading needs no copy, and the const
    // pointer keeps the caller from writing to a record a snapshot may hold.
    return index < user.items.size() ? user.items[index] : nullptr;
}

std::shared_ptr<const ItemNode> LocalUserNodeExtensions::FindItemByUid(const LocalUserNode& user, int uid) {
    const std::size_t index = IndexOf(user, [&](const ItemNode& item) { return item.uid == uid; });
    return index < user.items.size() ? user.items[index] : nullptr;
}

ItemNodePtr LocalUserNodeExtensions::FindOrCreateItem(LocalUserNode& user, const ItemDescription& description,
                                                      IdPoolInt32& uidPool) {
    if (ItemNodePtr held = FindItem(user, description.Id()))
        return held;
    // The live model's FindOrCreateItem stores a fresh item as its description creates it (a
    // permanent stack at 0), so the record starts from the same state; a one-unit grant here
    // would leave the save a unit ahead of the live model.
    std::shared_ptr<BaseItem> item = description.CreateItem();
    // The uid is set before WriteItemNode so that the node carries it. A held record returned
    // above, so the pool gives up an id only for a new one.
    item->SetUid(uidPool.BorrowId());
    ItemNodePtr node = item->WriteItemNode();
    user.items.push_back(node);
    return node;
}

void LocalUserNodeExtensions::CreateItem(LocalUserNode& user, const ItemNodePtr& itemNode) {
    if (!itemNode)
        return;
    // std::as_const picks the reading overload, so a mere uid check does not copy the held record.
    // The id is not compared, and a stack is appended here rather than merged.
    if (FindItemByUid(std::as_const(user), itemNode->uid))
        return;
    user.items.push_back(itemNode);
}

std::vector<ItemNodePtr> LocalUserNodeExtensions::AddItem(LocalUserNode& user,
                                                          const ItemDescription& description,
                                                          IdPoolInt32& uidPool, int count, bool ignoreLimit) {
    std::vector<ItemNodePtr> touched;
    if (ItemUnits::IsStackable(description)) {
        // Only the first record of the id is tried as the stack. If it has no stack component,
        // control falls through and a new record is made.
        if (ItemNodePtr held = FindItem(user, description.Id())) {
            if (auto stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*held)) {
                StackableComponentNodeExtensions::AddCount(
                    *stack, description.FindComponentDescription<StackableComponentDescription>(), count,
                    ignoreLimit);
                touched.push_back(held);
                return touched;
            }
        }
        std::shared_ptr<BaseItem> item = description.CreateItem();
        ItemUnits::FillNewStack(*item, count, ignoreLimit);
        // The record's uid comes from the save's pool; setting it first keeps the throwaway item
        // from taking a temporary uid it would never give back.
        item->SetUid(uidPool.BorrowId());
        ItemNodePtr node = item->WriteItemNode();
        // The search above found no stack to join, so this appends the node, and the record
        // answered is the one the list holds.
        AddItem(user, node);
        touched.push_back(node);
        return touched;
    }
    // Returns before an item is created or an id borrowed, so a count of 0 or -2 leaves the pool
    // as it was.
    if (count <= 0)
        return touched;
    std::shared_ptr<BaseItem> item = description.CreateItem();
    // One item serves as the pattern for each record, with only its uid changed between writes. A
    // count of 3 on a pool that starts after 0 gives uids 1, 2 and 3.
    for (int i = 0; i < count; ++i) {
        item->SetUid(uidPool.BorrowId());
        ItemNodePtr node = item->WriteItemNode();
        AddItem(user, node);
        touched.push_back(node);
    }
    return touched;
}

void LocalUserNodeExtensions::AddItem(LocalUserNode& user, BaseItem& item) {
    AddItem(user, item.WriteItemNode());
}

void LocalUserNodeExtensions::AddItem(LocalUserNode& user, const ItemNodePtr& itemNode) {
    if (!itemNode)
        return;
    const int units = ItemNodeExtensions::GetCount(*itemNode);
    // A one-unit record is appended even when a stack is held, so one id can have several records.
    if (units > 1) {
        if (ItemNodePtr held = FindItem(user, itemNode->id)) {
            if (auto stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*held)) {
                // Only the units move over, with no limit applied; the passed record and its uid
                // do not enter the list.
                stack->count += units;
                return;
            }
        }
    }
    user.items.push_back(itemNode);
}

int LocalUserNodeExtensions::GetItemCount(const LocalUserNode& user, const ItemDescription& description) {
    const int id = description.Id();
    const std::size_t first = IndexOf(user, [&](const ItemNode& item) { return item.id == id; });
    if (first == user.items.size())
        return 0;
    // The first record decides how to count: with a stack its count is the answer and later
    // records are not looked at, otherwise records of the id are counted.
    if (auto stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*user.items[first]))
        return stack->count;
    return static_cast<int>(std::count_if(user.items.begin(), user.items.end(),
                                          [&](const ItemNodePtr& item) { return item && item->id == id; }));
}

void LocalUserNodeExtensions::DeductCosts(LocalUserNode& user, const CostsDescription& costs,
                                          IdPoolInt32& uidPool) {
    // Each cost works on the record as the costs before it left it. Null entries are skipped.
    for (const auto& cost : costs.costs)
        if (cost)
            DeductCost(user, *cost, uidPool);
}

void LocalUserNodeExtensions::DeductCost(LocalUserNode& user, const CostDescription& cost,
                                         IdPoolInt32& uidPool) {
    cost.DeductOnSave(user, uidPool);
}

void LocalUserNodeExtensions::DeductItemCost(LocalUserNode& user, const ItemDescription& description,
                                             IdPoolInt32& uidPool) {
    if (const CostsDescription* costs = description.GetCosts())
        DeductCosts(user, *costs, uidPool);
}

void LocalUserNodeExtensions::AddRewards(LocalUserNode& user,
                                         const std::vector<std::shared_ptr<Reward>>* rewards,
                                         IdPoolInt32& uidPool) {
    if (!rewards)
        return;
    for (const auto& reward : *rewards)
        if (reward)
            reward->Apply(user, uidPool);
}

std::vector<LocalUserNodeExtensions::ItemNodePtr> LocalUserNodeExtensions::AddRewardsToUserNode(
    LocalUserNode& user, LocalUser& localUser, const RewardsDescription& rewards, IdPoolInt32& uidPool) {
    std::vector<ItemNodePtr> written;
    for (const auto& reward : rewards.CreateRewards(localUser)) {
        // The cast also gives null for a null reward, so that fails here too, whereas AddRewards
        // skips it. Items of rewards earlier in the list have already been added by then.
        const auto* resource = dynamic_cast<const ResourceReward*>(reward.get());
        if (!resource)
            throw Halvorn::InvalidCastException("Only resource rewards can be written as item records.");
        for (const auto& item : resource->CreateItems()) {
            ItemNodePtr node = item->WriteItemNode();
            node->uid = uidPool.BorrowId();
            written.push_back(node);
            AddItem(user, node);
        }
    }
    return written;
}

void LocalUserNodeExtensions::RemoveItem(LocalUserNode& user, const ItemNodePtr& itemNode) {
    // Compares pointers, not contents. A pointer taken before a snapshot no longer matches once
    // EditItem has replaced its record, so look the record up again after a save.
    auto it = std::find(user.items.begin(), user.items.end(), itemNode);
    if (it == user.items.end() || !itemNode)
        return;
    std::vector<ItemNodePtr> kept;
    // The size is at least 1 here, as an empty list returned above, so the subtraction cannot wrap
    // around.
    kept.reserve(user.items.size() - 1);
    kept.insert(kept.end(), user.items.begin(), it);
    kept.insert(kept.end(), it + 1, user.items.end());
    user.items = std::move(kept);
}

void LocalUserNodeExtensions::RemoveItem(LocalUserNode& user, int itemDescriptionId, int count) {
    int removed = 0;
    // Walking from the end keeps the smaller indices in place when record i is removed. The test
    // comes before the decrement, so an unsigned index stops properly at 0 and an empty list ends
    // at once.
    for (std::size_t i = user.items.size(); i-- > 0 && removed < count;) {
        if (!user.items[i] || user.items[i]->id != itemDescriptionId)
            continue;
        ItemNodePtr record = user.EditItem(i);
        auto stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*record);
        if (!stack) {
            RemoveItem(user, record);
            ++removed;
            continue;
        }
        // With 5 units asked and stacks of 2 and 4 in list order, the last gives 4, then the other
        // gives min(5 - 4, 2) = 1 and keeps 1.
        const int taken = std::min(count - removed, stack->count);
        stack->count -= taken;
        removed += taken;
        // Units left over mean the stack covered the whole remaining request, so the walk is done.
        if (stack->count > 0)
            break;
        // A description the database does not have counts as not permanent, so its emptied stack
        // is removed.
        const ItemDescription* description = FindBalanceData<ItemDescription>(itemDescriptionId);
        if (!description || !ItemUnits::IsPermanent(*description))
            RemoveItem(user, record);
    }
}

bool LocalUserNodeExtensions::TryRemoveItem(LocalUserNode& user, const ItemDescription& description,
                                            int removeCount, bool ignoreLimit) {
    if (ItemUnits::IsStackable(description)) {
        // This look-up may swap in an own copy even if the removal is then refused; the copy holds
        // the same data.
        ItemNodePtr held = FindItem(user, description.Id());
        if (!held)
            return false;
        auto stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*held);
        if (!stack || stack->count < removeCount)
            return false;
        StackableComponentNodeExtensions::RemoveCount(
            *stack, description.FindComponentDescription<StackableComponentDescription>(), removeCount,
            ignoreLimit);
        if (stack->count == 0 && !ItemUnits::IsPermanent(description))
            RemoveItem(user, held);
        return true;
    }
    // Records that only leave the list are not changed, so they are not made the user's own.
    const int id = description.Id();
    const auto isOfDescription = [id](const ItemNodePtr& item) { return item && item->id == id; };
    // std::count_if answers a signed number, so a negative removeCount compares as less and is met
    // even by an empty list.
    const bool enough = std::count_if(user.items.begin(), user.items.end(), isOfDescription) >= removeCount;
    if (enough && removeCount > 0) {
        std::vector<ItemNodePtr> kept;
        // Reserved before any slot is moved from, so push_back cannot run out of memory with the
        // old list half emptied.
        kept.reserve(user.items.size());
        int left = removeCount;
        for (ItemNodePtr& item : user.items) {
            if (left > 0 && isOfDescription(item))
                --left;
            else
                kept.push_back(std::move(item));
        }
        user.items = std::move(kept);
    }
    return enough;
}
