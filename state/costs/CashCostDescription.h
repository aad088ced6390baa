#pragma once

#include "state/costs/CostDescription.h"

class ItemDescription;
namespace Halvorn::Descriptions {
class IDescriptionDatabase;
}

// Cash, paid from promotional cash (10034) first and then from paid cash (10035).
class CashCostDescription : public CostDescription, public IItemsDeductible {
  public:
    CashCostDescription() = default;
    explicit CashCostDescription(int count) : count(count) {}

    int count = 0;

    // The promotional and the paid cash descriptions from the description
    // database (the given one, else the game's held one).
    static const ItemDescription* GetPromoCashItemDescription(
        Halvorn::Descriptions::IDescriptionDatabase* database = nullptr);
    static const ItemDescription* GetPaidCashItemDescription(
        Halvorn::Descriptions::IDescriptionDatabase* database = nullptr);

    bool TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const override;
    bool TryDeduct(LocalUserNode& userNode, IdPoolInt32& uidPool) const override;
    // The promotional cash item's icon.
    void CreateIcon(LocalUser& user, engine::Transform& parent) const override;
    int GetCount(LocalUser* user) const override;
    void Add(const CostDescription& other) override;
    int GetOwnedCount(LocalUser& user) const override;
    ResourceCostList Deduct(LocalUser& user) const override;
    void Refund(LocalUser& user) const override;
    std::string GetNotEnoughMessage(LocalUser& user) const override;
    std::shared_ptr<const AnalyticsEventDescription> GetAnalyticsInfo(
        LocalUser& user, AnalyticsEventName eventName) const override;
    std::shared_ptr<CostDescription> Clone() const override;
    bool Book(LocalUser& user, CostLedger& ledger) const override;
    std::vector<const ItemDescription*> GetDeductibleItems() const override;
};
