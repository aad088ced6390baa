/*
 * Declares a cost paid in one kind of item: a count and a reference to that item's description.
 * The live player model and the save record are charged through separate overloads, so a command
 * pays on the live side first and can then repeat the deduction on the record.
 */
#pragma once

#include "state/context/DescriptionRef.h"
#include "state/costs/CostDescription.h"
#include "state/items/ItemDescription.h"

// A number of units of one resource item (coins, stars, energy, ...).
class ResourceCostDescription : public CostDescription, public IItemsDeductible {
  public:
    ResourceCostDescription() = default;
    ResourceCostDescription(DescriptionRef<ItemDescription> resourceItemDescription, int count)
        : count(count), resourceItemDescription(resourceItemDescription) {}

    int count = 0;
    DescriptionRef<ItemDescription> resourceItemDescription;

    // Declaring these two hides the base's other TryDeduct overloads, which is why the class ends
    // with a using-declaration that brings them back.
    bool TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const override;
    bool TryDeduct(LocalUserNode& userNode, IdPoolInt32& uidPool) const override;
    bool DeductOnSave(LocalUserNode& userNode, IdPoolInt32& uidPool) const override;
    // The resource item's icon.
    void CreateIcon(LocalUser& user, engine::Transform& parent) const override;
    int GetCount(LocalUser* user) const override;
    bool IsSameType(const CostDescription& other) const override;
    // The one method here that is not const. Code that sums costs it only holds as const has to
    // Clone one first and add into the copy.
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

    using CostDescription::TryDeduct;
};
