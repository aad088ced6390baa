#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "foundation/time/descriptions/TimeDescription.h"
#include "state/costs/CostDescription.h"
#include "state/items/ItemDescription.h"

class ScaledCostItem;

// A price that climbs with each purchase inside a time window and falls back
// once the window has passed (buying energy: id 10002). The table and the
// window length are balance data; the uses and the window are player state
// kept in a ScaledCostItem. The cost operations answer for the price that
// applies now on the scaled-cost clock; the forms with `now` take it given.
class ScaledCostItemDescription : public ItemDescription {
  public:
    struct Entry : engine::Object {
        // The number of earlier purchases in the window from which this entry applies.
        int uses = 0;
        std::shared_ptr<CostDescription> cost;
    };

    // Ordered by uses, ascending.
    std::vector<Entry> scale;
    // Only its duration (seconds) is read: the length of the window.
    Halvorn::Time::Descriptions::TimeDescription resetTimeFrame;

    std::shared_ptr<BaseItem> CreateItem() const override;

    // The price after that many uses: the last entry whose uses is at most the
    // number; none (free) below the first entry or with an empty table.
    const CostDescription* GetCost(int uses) const;
    // The price that applies now; creates the player's item when missing and
    // resets an expired window.
    const CostDescription* GetCurrentCost(LocalUser& user, engine::DateTime now) const;

    bool TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const;
    bool TryDeduct(LocalUser& user, engine::DateTime now, ResourceCostList& deductedCosts) const;
    bool TryDeduct(LocalUserNode& userNode, IdPoolInt32& uidPool) const;
    bool TryDeduct(LocalUserNode& userNode, engine::DateTime now, IdPoolInt32& uidPool) const;
    bool CanAfford(LocalUser& user) const;
    ResourceCostList Deduct(LocalUser& user) const;
    int GetCount(LocalUser* user) const;
    int GetOwnedCount(LocalUser& user) const;
    void Refund(LocalUser& user) const;
    // Merging scaled costs is not supported: throws NotImplementedException.
    void Add(const CostDescription& other) const;
    // The current price's icon; the item description's own icon stays reachable.
    void CreateIcon(LocalUser& user, engine::Transform& parent) const;
    using ItemDescription::CreateIcon;
    std::string GetNotEnoughMessage(LocalUser& user) const;
    std::shared_ptr<const AnalyticsEventDescription> GetAnalyticsInfo(LocalUser& user,
                                                                      AnalyticsEventName eventName) const;
    bool Book(LocalUser& user, CostLedger& ledger) const;

  private:
    ScaledCostItem& FindOrCreateItem(LocalUser& user) const;
};
