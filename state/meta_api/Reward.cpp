/*
 * Forwards a reward's name and icons to its item description and merges matching rewards; without
 * a description the name is empty and no icon is made.
 */
#include "state/meta_api/Reward.h"

#include "state/items/ItemDescription.h"

std::string Reward::name() const {
    return itemDescription ? itemDescription->name : std::string();
}

bool Reward::CreateIcon(engine::Transform& parent) const {
    return itemDescription && itemDescription->CreateIcon(parent);
}

bool Reward::CreateSpriteIcon(engine::Transform& parent) const {
    return itemDescription && itemDescription->CreateSpriteIcon(parent);
}

bool Reward::CreateIcon(engine::Transform& iconParent, engine::Transform& spriteIconParent) const {
    return itemDescription && itemDescription->CreateIcon(iconParent, spriteIconParent);
}

bool Reward::TryAdd(const Reward& reward) {
    // The other reward's class decides, so a derived reward can absorb one of its base class but
    // not the reverse.
    if (!reward.ClassIncludes(*this))
        return false;
    // Id 0 stands in for no item, so two rewards without one match.
    const int ownId = itemDescription ? itemDescription->Id() : 0;
    const int otherId = reward.itemDescription ? reward.itemDescription->Id() : 0;
    if (ownId != otherId)
        return false;
    count += reward.count;
    return true;
}
