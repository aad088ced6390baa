/*
 * Tests each price against holdings less earlier bookings: with 10 held, booking 6 leaves 4, so a
 * further 5 is refused and the 6 stays booked.
 */
#include "state/costs/CostLedger.h"

#include "state/user/LocalUser.h"

int CostLedger::Available(const ItemDescription* resource) {
    if (!resource)
        return 0;
    auto it = booked_.find(resource);
    const int booked = it == booked_.end() ? 0 : it->second;
    return user_.GetItemCount(*resource) - booked;
}

bool CostLedger::Book(const ItemDescription* resource, int count) {
    if (count <= 0)
        return true;
    if (!resource || Available(resource) < count)
        return false;
    booked_[resource] += count;
    return true;
}
