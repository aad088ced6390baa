#pragma once

#include <functional>
#include <string>

#include "state/commands/ValidationService.h"

namespace Halvorn::Descriptions {
class IDescriptionDatabase;
}
namespace Halvorn::Time {
class IGameDateTime;
}

class AreaItemNode;
class CostsDescription;
class IdPoolInt32;
class LocalUserNode;
class OfflineUserService;
class SiteNode;

// The game's validation service: the command registry, the save-side mirrors
// of the meta game's area, site and decoration changes, and the save requests,
// which it hands to the offline user service's merged saves. A batch (a flag,
// not a depth) holds ordinary requests back until it ends with one save; a
// forced request ignores it.
class OfflineValidationService : public ValidationService {
  public:
    OfflineValidationService(OfflineUserService* offlineUserService,
                             Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase,
                             Halvorn::Time::IGameDateTime* gameDateTime);

    OfflineUserService* offlineUserService = nullptr;
    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;
    bool isBatching = false;

    LocalUserNode* localUserNode() const;
    IdPoolInt32& uidPool() const;

    // Each pays the description's costs on the save record (every cost in
    // order, answers ignored), makes its change, applies the rewards and asks
    // for a save. A mirror whose area or site record is missing changes nothing
    // and logs an error: the live model and the save disagree.
    void UnlockArea(const AreaItemDescription& areaDescription, const Rewards* rewards) override;
    void CompleteArea(const AreaItemDescription& areaDescription, const Rewards* rewards) override;
    void UnlockSite(const SiteDescription& siteDescription, const Rewards* rewards) override;
    void CompleteSite(const SiteDescription& siteDescription, const Rewards* rewards) override;
    void PurchaseDecoration(const DecorationItemDescription& decorationDescription) override;

    void StartBatch() override { isBatching = true; }
    void EndBatch() override;
    void Flush() override;
    void ForceFlush() override;

    // The saved site of that id: in the first saved area that holds it; null when none does.
    SiteNode* FindSite(int siteId) const;
    // The saved area item of that description id, or null.
    AreaItemNode* FindArea(int areaDescriptionId) const;

  private:
    LocalUserNode& RequireUserNode() const;
    // The save step every meta command ends with, in this order: the costs, the
    // change on the record, the rewards, then the save.
    void PayChangeAndSave(LocalUserNode& user, const CostsDescription& costs,
                          const std::function<void()>& change, const Rewards* rewards);
    // A change on a saved area or site that must exist: a missing one is logged
    // and leaves the save record unchanged, with nothing paid.
    template <class Record>
    void ChangeSavedRecord(const char* command, Record* record, const std::string& missing,
                           const CostsDescription& costs, bool Record::*flag, const Rewards* rewards);
};
