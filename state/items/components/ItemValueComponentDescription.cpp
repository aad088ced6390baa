/*
 * Pays an item's value to the player and takes it back, using the same resource and count both
 * ways; a value without a resource changes nothing.
 */
#include "state/items/components/ItemValueComponentDescription.h"

#include "state/user/LocalUser.h"

void ItemValueComponentDescription::AddValue(LocalUser& user) const {
    const ItemDescription* resource = value.resourceItemDescription.get();
    if (!resource)
        return;
    user.AddItem(*resource, value.count, false);
}

bool ItemValueComponentDescription::SubstractValue(LocalUser& user) const {
    const ItemDescription* resource = value.resourceItemDescription.get();
    if (!resource)
        return false;
    return user.TryRemoveItem(*resource, value.count, false);
}
