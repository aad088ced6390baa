#pragma once

#include "debug/service/IDebugService.h"

namespace Halvorn {
class IServiceLocator;
namespace Descriptions {
class IDescriptionDatabase;
}
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn
class IdPoolInt32;
class LocalUserNode;
class OfflineUserService;
class OfflineValidationService;

// The debug service of the offline game: it edits the save record the offline
// user service holds and asks the validation service to save it (an ordinary
// request, held back by an open batch; the time offset with a forced one).
class OfflineDebugService : public IDebugService {
  public:
    OfflineDebugService(Halvorn::IServiceLocator& serviceLocator,
                        OfflineValidationService& offlineValidationService,
                        Halvorn::Descriptions::IDescriptionDatabase& descriptionDatabase,
                        OfflineUserService& userService, Halvorn::Time::IGameDateTime& gameDateTime);

    // The save root held by the validation service's user service.
    LocalUserNode& localUserNode() const;

    std::vector<Entry> debugEntries() const override { return debugEntries_; }
    // Appends the entry, then gives it the services.
    void RegisterDebug(const Entry& debugEntry) override;
    void UnregisterDebug(const Entry& debugEntry) override;
    void AddItem(const BaseItem& item) override;
    // Within the stack's limit.
    void AddItem(const ItemDescription& itemDescription, int count) override;
    // Every item's record, then one save.
    void AddItems(const std::vector<std::shared_ptr<BaseItem>>& items) override;
    // A description with a stack: the saved stack (a new record when there is none) holds `count`.
    // Without a stack the save is kept unit for unit with the live player: missing records are
    // added, and a surplus goes first by the records whose uids the live player no longer holds,
    // then from the last record.
    void SetItemCount(const ItemDescription& itemDescription, int count) override;
    // Completes each of the group's areas on the save, marks the group's record complete when
    // there is one, adds the rewards, then one save.
    void CompleteAreaGroup(const AreaGroupItemDescription& areaGroupDescription,
                           const Rewards& rewards) override;
    void CompleteArea(const AreaItemDescription& areaDescription, const Rewards& rewards) override;
    // Adds the seconds to the saved time offset; forced save.
    void OffsetTime(int offsetSeconds) override;
    void ResetAchievement(const Achievement&) override {}
    // A new save record; the callback runs once it is written, and not when the reset failed.
    void ResetGame(std::function<void()> callback) override;
    void ResetTimeOffset() override;

  private:
    IdPoolInt32& uidPool() const;
    // The area's record (made when missing) with every site and every task of its tree complete.
    void CompleteAreaOnSave(const AreaItemDescription& areaDescription);

    std::vector<Entry> debugEntries_;
    Halvorn::IServiceLocator& serviceLocator_;
    OfflineValidationService& offlineValidationService_;
    Halvorn::Descriptions::IDescriptionDatabase& descriptionDatabase_;
    OfflineUserService& userService_;
    Halvorn::Time::IGameDateTime& gameDateTime_;
};
