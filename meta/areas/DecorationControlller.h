#pragma once

#include "engine/core/Object.h"
#include "meta/areas/MetaEvents.h"

class LocalUser;

// Buys decorations through the cost component of their item description. The game creates none;
// whoever does sets its player.
class DecorationControlller : public engine::Object {
  public:
    DecorationControlller() = default;

    DecorationDelegate DecorationPurchased;
    LocalUser* localUser = nullptr;

    // Purchasable, and the player can pay its price.
    virtual bool CanPurchaseDecoration(const DecorationItemDescription& decorationDescription) const;
    // Pays, adds one item of the description, mirrors the purchase and raises DecorationPurchased.
    virtual bool TryPurchaseDecoration(const DecorationItemDescription& decorationDescription);
    virtual void OnDecorationPurchased(const std::shared_ptr<BaseItem>& decorationItem);
};
