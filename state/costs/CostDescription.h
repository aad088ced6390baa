#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "state/analytics/AnalyticsEventName.h"

class AnalyticsEventDescription;
class CostLedger;
class IdPoolInt32;
class LocalUser;
class LocalUserNode;
class ResourceCostDescription;

namespace engine {
class Transform;
}

// What was really taken by a payment on the live model, as resource costs in
// the order they were taken (cash split into promotional cash first, then
// paid cash). A command mirrors exactly these on the save record. Empty when
// nothing was taken.
using ResourceCostList = std::vector<ResourceCostDescription>;

// A price the player pays: balance data that tests, takes, refunds and
// describes itself against the live model, and takes itself from the save
// record when a command mirrors a change.
class CostDescription : public engine::Object {
  public:
    ~CostDescription() override = default;

    // Pays on the live model when affordable; deductedCosts lists what was taken.
    virtual bool TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const;
    // Pays on the save record, as TryDeduct pays on the live model.
    virtual bool TryDeduct(LocalUserNode& userNode, IdPoolInt32& uidPool) const = 0;
    // Takes the price from the save record as Deduct takes it from the live model (the mirror of
    // a payment made by a list of costs); the base pays as TryDeduct does.
    virtual bool DeductOnSave(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
        return TryDeduct(userNode, uidPool);
    }
    // Puts the cost's icon under parent; the base makes none.
    virtual void CreateIcon(LocalUser& user, engine::Transform& parent) const;
    // The price in units; user may be null when a price is asked without a player.
    virtual int GetCount(LocalUser* user) const;
    virtual bool CanAfford(LocalUser& user) const;
    // True when both are of exactly the same class.
    virtual bool IsSameType(const CostDescription& other) const;
    // Adds another cost's price to this one.
    virtual void Add(const CostDescription& other) = 0;
    // How much of what this cost takes the player holds.
    virtual int GetOwnedCount(LocalUser& user) const = 0;
    // Takes the price, assuming it is affordable.
    virtual ResourceCostList Deduct(LocalUser& user) const = 0;
    virtual void Refund(LocalUser& user) const = 0;
    // The message id shown when the player cannot pay; empty for none.
    virtual std::string GetNotEnoughMessage(LocalUser& user) const = 0;
    // The analytics parameters that describe this cost for the named event, or null.
    virtual std::shared_ptr<const AnalyticsEventDescription> GetAnalyticsInfo(
        LocalUser& user, AnalyticsEventName eventName) const = 0;
    virtual std::shared_ptr<CostDescription> Clone() const = 0;

    // Merges another price of the same kind into this one; false (and nothing
    // changed) for none or another kind.
    bool TryAdd(const CostDescription* other);

    // Books this cost against what a list of costs has already booked, so that
    // costs on one resource are added up before anything is paid. False when
    // the player cannot pay it on top of the earlier ones. The base tests the
    // cost on its own.
    virtual bool Book(LocalUser& user, CostLedger& ledger) const;
};

// Data about the items a cost may take from. Nothing calls it.
class IItemsDeductible {
  public:
    virtual ~IItemsDeductible() = default;
    virtual std::vector<const class ItemDescription*> GetDeductibleItems() const = 0;
};
