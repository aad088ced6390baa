/*
 * Applies the meta game's purchases and progress to the save record and passes save requests on to
 * the offline user service. Commands on an existing area or site look the record up, then go
 * through ChangeSavedRecord to PayChangeAndSave; unlocking an area enters at PayChangeAndSave, and
 * buying a decoration runs its own shorter sequence. All of them finish in Flush, where isBatching
 * decides whether the request goes through. The save record and the uid pool are fetched from the
 * service on every use and are not cached here.
 */
#include "state/commands/OfflineValidationService.h"

#include <string>

#include "engine/log/Log.h"
#include "state/meta_api/AreaDescriptions.h"
#include "state/meta_api/AreaRecords.h"
#include "state/services/OfflineUserService.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {
constexpr const char* kLogTag = "OfflineValidationService";
}

// Only the offline user service is required, because the record, the uid pool and the saves all
// come through it. The other two pointers are stored as given, null included.
OfflineValidationService::OfflineValidationService(
    OfflineUserService* offlineUserService, Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase,
    Halvorn::Time::IGameDateTime* gameDateTime)
    : offlineUserService(offlineUserService),
      descriptionDatabase(descriptionDatabase),
      gameDateTime(gameDateTime) {
    if (!offlineUserService)
        throw Halvorn::ArgumentNullException("offlineUserService");
}

LocalUserNode* OfflineValidationService::localUserNode() const {
    return offlineUserService->localUserNode();
}

IdPoolInt32& OfflineValidationService::uidPool() const {
    return offlineUserService->uidPool();
}

// Used by the commands that change the save, where a missing record is an error. FindSite and
// FindArea check for null themselves and answer null instead.
LocalUserNode& OfflineValidationService::RequireUserNode() const {
    LocalUserNode* node = localUserNode();
    if (!node)
        throw Halvorn::InvalidOperationException("The save record is not loaded.");
    return *node;
}

void OfflineValidationService::PayChangeAndSave(LocalUserNode& user, const CostsDescription& costs,
                                                const std::function<void()>& change, const Rewards* rewards) {
    // Costs come before rewards, so a reward in the same resource cannot help to pay: with 10
    // coins held, a price of 10 and a reward of 5, the player ends at 5.
    LocalUserNodeExtensions::DeductCosts(user, costs, uidPool());
    change();
    LocalUserNodeExtensions::AddRewards(user, rewards, uidPool());
    Flush();
}

// The pointer to member lets areas and sites share this code: &SiteNode::isUnlocked, for example,
// picks the field to set on the record that was found.
template <class Record>
void OfflineValidationService::ChangeSavedRecord(const char* command, Record* record,
                                                 const std::string& missing, const CostsDescription& costs,
                                                 bool Record::*flag, const Rewards* rewards) {
    // Checked before the record, because the lookups also return null when no save is loaded. In
    // the other order that case would be logged as a missing area or site instead of throwing.
    LocalUserNode& user = RequireUserNode();
    // Looked up before anything is paid, so a missing record never leaves a half-made change.
    if (!record) {
        engine::Log::Error(std::string(command) + ": " + missing + "; the save record is left unchanged.",
                           kLogTag);
        return;
    }
    PayChangeAndSave(
        user, costs, [&] { record->*flag = true; }, rewards);
}

void OfflineValidationService::UnlockArea(const AreaItemDescription& areaDescription,
                                          const Rewards* rewards) {
    LocalUserNode& user = RequireUserNode();
    PayChangeAndSave(
        user, areaDescription.unlockCosts,
        [&] { LocalUserNodeExtensions::AddItem(user, areaDescription, uidPool(), 1); }, rewards);
}

// FindArea runs while the arguments are evaluated, before ChangeSavedRecord has checked the save,
// so it has to cope with a save that is not loaded. The same holds for FindSite in the two site
// commands.
void OfflineValidationService::CompleteArea(const AreaItemDescription& areaDescription,
                                            const Rewards* rewards) {
    ChangeSavedRecord("CompleteArea", FindArea(areaDescription.Id()),
                      "the save holds no area " + std::to_string(areaDescription.Id()),
                      areaDescription.completeCosts, &AreaItemNode::isComplete, rewards);
}

void OfflineValidationService::UnlockSite(const SiteDescription& siteDescription, const Rewards* rewards) {
    ChangeSavedRecord("UnlockSite", FindSite(siteDescription.Id()),
                      "no saved area holds site " + std::to_string(siteDescription.Id()),
                      siteDescription.unlockCosts, &SiteNode::isUnlocked, rewards);
}

void OfflineValidationService::CompleteSite(const SiteDescription& siteDescription, const Rewards* rewards) {
    ChangeSavedRecord("CompleteSite", FindSite(siteDescription.Id()),
                      "no saved area holds site " + std::to_string(siteDescription.Id()),
                      siteDescription.completeCosts, &SiteNode::isComplete, rewards);
}

// Does not use PayChangeAndSave: the price sits in an optional cost component of the description,
// and a decoration brings no rewards.
void OfflineValidationService::PurchaseDecoration(const DecorationItemDescription& decorationDescription) {
    LocalUserNode& user = RequireUserNode();
    LocalUserNodeExtensions::DeductItemCost(user, decorationDescription, uidPool());
    LocalUserNodeExtensions::AddItem(user, decorationDescription, uidPool(), 1);
    Flush();
}

void OfflineValidationService::EndBatch() {
    // Cleared first, otherwise Flush would still see the batch and return. The save is requested
    // even if nothing was held back.
    isBatching = false;
    Flush();
}

void OfflineValidationService::Flush() {
    // A held-back request is not recorded anywhere; EndBatch makes up for all of them with one
    // request.
    if (isBatching)
        return;
    offlineUserService->Flush();
}

// Leaves isBatching as it is, so a running batch goes on holding back later ordinary requests.
void OfflineValidationService::ForceFlush() {
    offlineUserService->Flush();
}

SiteNode* OfflineValidationService::FindSite(int siteId) const {
    LocalUserNode* user = localUserNode();
    if (!user)
        return nullptr;
    // An area is accepted only if its FindSite really yields a record, so the lookup repeated
    // below cannot come back null for it.
    const auto area = LocalUserNodeExtensions::FindItem<AreaItemNode>(
        *user, [&](const AreaItemNode& held) { return held.HasSite(siteId) && held.FindSite(siteId); });
    return area ? area->FindSite(siteId) : nullptr;
}

AreaItemNode* OfflineValidationService::FindArea(int areaDescriptionId) const {
    LocalUserNode* user = localUserNode();
    if (!user)
        return nullptr;
    // The raw pointer does not keep the area alive; use it at once, as CompleteArea does, and do
    // not store it.
    return LocalUserNodeExtensions::FindItem<AreaItemNode>(*user, areaDescriptionId).get();
}
