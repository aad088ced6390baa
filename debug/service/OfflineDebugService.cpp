/*
 * Edits the save record in memory and then asks the validation service to write it. Each edit
 * takes the save root from localUserNode(), changes the records and flushes once at the end, so a
 * change of many records is one save request. Records made from a description draw their uids from
 * the validation service's pool. The live player is only read, in SetItemCount, to choose which
 * records go; changing the live model is up to the caller. A reset goes through the user service
 * instead and ends later, in a continuation.
 */
#include "debug/service/OfflineDebugService.h"

#include <algorithm>
#include <unordered_set>

#include "debug/entries/DebugEntry.h"
#include "engine/log/Log.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/accounts/AccountManager.h"
#include "state/commands/OfflineValidationService.h"
#include "state/items/ItemUnits.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/meta_api/AreaDescriptions.h"
#include "state/meta_api/AreaRecords.h"
#include "state/services/OfflineUserService.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

constexpr const char* kLogTag = "OfflineDebugService";

}  // namespace

OfflineDebugService::OfflineDebugService(Halvorn::IServiceLocator& serviceLocator,
                                         OfflineValidationService& offlineValidationService,
                                         Halvorn::Descriptions::IDescriptionDatabase& descriptionDatabase,
                                         OfflineUserService& userService,
                                         Halvorn::Time::IGameDateTime& gameDateTime)
    : serviceLocator_(serviceLocator),
      offlineValidationService_(offlineValidationService),
      descriptionDatabase_(descriptionDatabase),
      userService_(userService),
      gameDateTime_(gameDateTime) {}

// Asked for on each call and not cached, so an edit reaches the record held at that moment. The
// record must exist, since the pointer is dereferenced without a check.
LocalUserNode& OfflineDebugService::localUserNode() const {
    return *offlineValidationService_.localUserNode();
}

IdPoolInt32& OfflineDebugService::uidPool() const {
    return offlineValidationService_.uidPool();
}

// A null entry is ignored. Nothing looks for duplicates: an entry registered twice is listed
// twice.
void OfflineDebugService::RegisterDebug(const Entry& debugEntry) {
    if (!debugEntry)
        return;
    debugEntries_.push_back(debugEntry);
    debugEntry->AssignServices(serviceLocator_);
}

// Takes out the first match only, compared by pointer, so an entry registered twice stays listed
// once. An unknown entry changes nothing.
void OfflineDebugService::UnregisterDebug(const Entry& debugEntry) {
    const auto found = std::find(debugEntries_.begin(), debugEntries_.end(), debugEntry);
    if (found != debugEntries_.end())
        debugEntries_.erase(found);
}

void OfflineDebugService::OffsetTime(int offsetSeconds) {
    localUserNode().debugTimeOffset += static_cast<float>(offsetSeconds);
    offlineValidationService_.ForceFlush();
}

void OfflineDebugService::ResetTimeOffset() {
    localUserNode().debugTimeOffset = 0;
    offlineValidationService_.ForceFlush();
}

void OfflineDebugService::SetItemCount(const ItemDescription& itemDescription, int count) {
    LocalUserNode& user = localUserNode();
    // A negative count means none: -3 is treated as 0.
    count = std::max(0, count);
    if (ItemUnits::IsStackable(itemDescription)) {
        // The record is made even for a count of 0, and then holds an empty stack.
        const auto node = LocalUserNodeExtensions::FindOrCreateItem(user, itemDescription, uidPool());
        if (auto stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*node))
            stack->count = count;
        offlineValidationService_.Flush();
        return;
    }
    // Without a stack each unit is a record of its own, so the difference is a number of records:
    // 2 saved and 5 wanted adds 3. Equal numbers leave the records as they are.
    const int saved = LocalUserNodeExtensions::GetItemCount(user, itemDescription);
    if (saved < count) {
        LocalUserNodeExtensions::AddItem(user, itemDescription, uidPool(), count - saved, false);
    } else if (saved > count) {
        // The live player's units of the description, by uid: those records stay while others go.
        std::unordered_set<int> heldLive;
        // With no account manager or no local user the set stays empty. Every record then counts
        // as not held, and the surplus is removed from the first record on.
        if (auto* accounts = serviceLocator_.GetServiceOrDefault<AccountManager>();
            accounts && accounts->localUser)
            for (const auto& item : accounts->localUser->FindItems(itemDescription.Id()))
                heldLive.insert(item->peekUid());
        // Records the live player no longer holds go first, then the last records.
        const auto records = LocalUserNodeExtensions::FindItems(user, itemDescription.Id());
        // The whole removal order is settled before anything is removed. With saved uids 1, 2, 3,
        // 4 and a live player holding 1 and 3, the list is 2, 4, 3, 1; a count of 2 removes 2 and
        // 4, a count of 1 also removes 3.
        std::vector<LocalUserNodeExtensions::ItemNodePtr> surplus;
        for (const auto& record : records)
            if (!heldLive.count(record->uid))
                surplus.push_back(record);
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if (heldLive.count((*it)->uid))
                surplus.push_back(*it);
        // The second bound keeps the index inside the list should the saved count exceed the
        // number of records found.
        for (int i = 0; i < saved - count && i < static_cast<int>(surplus.size()); ++i)
            LocalUserNodeExtensions::RemoveItem(user, surplus[i]);
    }
    offlineValidationService_.Flush();
}

// Saves the live item under its own uid, unlike the overload by description, so that later calls
// can match the record with the live item. The helper takes a mutable item, hence the cast.
void OfflineDebugService::AddItem(const BaseItem& item) {
    LocalUserNodeExtensions::AddItem(localUserNode(), const_cast<BaseItem&>(item));
    offlineValidationService_.Flush();
}

void OfflineDebugService::AddItem(const ItemDescription& itemDescription, int count) {
    // Within the stack's limit, as the entries add on the live player.
    LocalUserNodeExtensions::AddItem(localUserNode(), itemDescription, uidPool(), count, false);
    offlineValidationService_.Flush();
}

// Null items are skipped. The save is requested once after the loop, even for an empty list.
void OfflineDebugService::AddItems(const std::vector<std::shared_ptr<BaseItem>>& items) {
    for (const auto& item : items)
        if (item)
            LocalUserNodeExtensions::AddItem(localUserNode(), *item);
    offlineValidationService_.Flush();
}

// Neither adds rewards nor flushes; both callers do that afterwards, which lets a group complete
// several areas with one save request.
void OfflineDebugService::CompleteAreaOnSave(const AreaItemDescription& areaDescription) {
    LocalUserNode& user = localUserNode();
    auto area = LocalUserNodeExtensions::FindOrCreateItem<AreaItemNode>(user, areaDescription, uidPool());
    // No area record can be had when the id is taken by a record of another kind. The callers
    // still add their rewards and flush after this return.
    if (!area) {
        engine::Log::Error("The save holds area " + std::to_string(areaDescription.Id()) +
                               " as a record of another kind; it is left as it is.",
                           kLogTag);
        return;
    }
    // Sites are taken from the record itself, while the tasks below follow the description's tree,
    // because the record may not hold all of them yet.
    for (const auto& site : area->sites) {
        site->isUnlocked = true;
        site->isComplete = true;
    }
    for (const MetaTaskDescription* task : areaDescription.allTasks()) {
        MetaTaskNode& record = area->FindOrCreateTask(*task);
        record.isComplete = true;
        // Marked as seen too, to match the state in which MetaDebugHelper leaves the live task.
        record.completeSeen = true;
    }
    area->isComplete = true;
}

void OfflineDebugService::CompleteArea(const AreaItemDescription& areaDescription, const Rewards& rewards) {
    CompleteAreaOnSave(areaDescription);
    // The rewards are those the caller passes in, not worked out again from the description, so
    // the save gets what the live completion paid.
    LocalUserNodeExtensions::AddRewards(localUserNode(), &rewards, uidPool());
    offlineValidationService_.Flush();
}

void OfflineDebugService::CompleteAreaGroup(const AreaGroupItemDescription& areaGroupDescription,
                                            const Rewards& rewards) {
    // A reference that yields no description is skipped, and the other areas are still completed.
    for (const auto& area : areaGroupDescription.areas)
        if (const AreaItemDescription* description = area.get())
            CompleteAreaOnSave(*description);
    // Unlike an area's record, the group's is not made when missing.
    if (auto group =
            LocalUserNodeExtensions::FindItem<AreaGroupItemNode>(localUserNode(), areaGroupDescription.Id()))
        group->isComplete = true;
    LocalUserNodeExtensions::AddRewards(localUserNode(), &rewards, uidPool());
    offlineValidationService_.Flush();
}

void OfflineDebugService::ResetGame(std::function<void()> callback) {
    // The continuation runs after this method has returned, so it owns the callback by move. It
    // captures nothing of the service itself.
    userService_.ResetUser().ContinueWith([callback = std::move(callback)](const engine::Task<void>& reset) {
        if (reset.IsCompletedSuccessfully()) {
            if (callback)
                callback();
            return;
        }
        // Rethrowing is how the stored exception's message is reached; the second handler takes
        // whatever does not derive from std::exception. A failure ends in the log, without the
        // callback.
        try {
            std::rethrow_exception(reset.Exception());
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("The game could not be reset: ") + error.what(), kLogTag);
        } catch (...) {
            engine::Log::Error("The game could not be reset.", kLogTag);
        }
    });
}
