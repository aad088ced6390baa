#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

class Achievement;
class AreaGroupItemDescription;
class AreaItemDescription;
class BaseItem;
class DebugEntry;
class ItemDescription;
class Reward;

// The register of the debug menu's entries and the one door through which
// debug entries change the save record outside the validation commands.
// Start-up registers none: only the debug configuration makes one.
class IDebugService : public virtual engine::Object {
  public:
    using Entry = std::shared_ptr<DebugEntry>;
    using Rewards = std::vector<std::shared_ptr<Reward>>;

    virtual std::vector<Entry> debugEntries() const = 0;
    virtual void RegisterDebug(const Entry& debugEntry) = 0;
    virtual void UnregisterDebug(const Entry& debugEntry) = 0;
    // The live item's record, with the live item's uid.
    virtual void AddItem(const BaseItem& item) = 0;
    virtual void AddItem(const ItemDescription& itemDescription, int count) = 0;
    virtual void AddItems(const std::vector<std::shared_ptr<BaseItem>>& items) = 0;
    virtual void SetItemCount(const ItemDescription& itemDescription, int count) = 0;
    virtual void CompleteAreaGroup(const AreaGroupItemDescription& areaGroupDescription,
                                   const Rewards& rewards) = 0;
    virtual void CompleteArea(const AreaItemDescription& areaDescription, const Rewards& rewards) = 0;
    virtual void OffsetTime(int offsetSeconds) = 0;
    virtual void ResetAchievement(const Achievement& achievement) = 0;
    virtual void ResetGame(std::function<void()> callback) = 0;
    virtual void ResetTimeOffset() = 0;
};
