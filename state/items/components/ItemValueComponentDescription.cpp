#include "state/items/components/ItemValueComponentDescription.h"

#include "state/user/LocalUser.h"

void ItemValueComponentDescription::AddValue(LocalUser& user) const {
    if (!value.resourceItemDescription)
        return;
    user.AddItem(*value.resourceItemDescription, value.count, false);
}

bool ItemValueComponentDescription::SubstractValue(LocalUser& user) const {
    if (!value.resourceItemDescription)
        return false;
    return user.TryRemoveItem(*value.resourceItemDescription, value.count, false);
}
