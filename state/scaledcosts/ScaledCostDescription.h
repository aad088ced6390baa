#pragma once

#include "state/context/DescriptionRef.h"
#include "state/costs/CostDescription.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"

// A cost that stands for the current price of a scaled cost, so that it can
// sit in any list of costs. Every operation forwards to the description.
class ScaledCostDescription : public CostDescription {
  public:
    ScaledCostDescription() = default;
    explicit ScaledCostDescription(DescriptionRef<ScaledCostItemDescription> description)
        : description(description) {}

    DescriptionRef<ScaledCostItemDescription> description;

    bool TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const override;
    bool TryDeduct(LocalUserNode& userNode, IdPoolInt32& uidPool) const override;
    void CreateIcon(LocalUser& user, engine::Transform& parent) const override;
    int GetCount(LocalUser* user) const override;
    bool CanAfford(LocalUser& user) const override;
    // Merging scaled costs is not supported: throws NotImplementedException.
    void Add(const CostDescription& other) override;
    int GetOwnedCount(LocalUser& user) const override;
    ResourceCostList Deduct(LocalUser& user) const override;
    void Refund(LocalUser& user) const override;
    std::string GetNotEnoughMessage(LocalUser& user) const override;
    std::shared_ptr<const AnalyticsEventDescription> GetAnalyticsInfo(
        LocalUser& user, AnalyticsEventName eventName) const override;
    std::shared_ptr<CostDescription> Clone() const override;
    bool Book(LocalUser& user, CostLedger& ledger) const override;
};
