#pragma once

#include <map>

class ItemDescription;
class LocalUser;

// Adds up what the costs of one list take from each resource, so that a list
// naming a resource twice (or cash beside a cash resource) is tested against
// the sum and can never be underpaid.
class CostLedger {
  public:
    explicit CostLedger(LocalUser& user) : user_(user) {}

    // What the player holds of the resource minus what earlier costs booked.
    int Available(const ItemDescription* resource);
    // Books count units of the resource; false (and nothing booked) when too few are left.
    bool Book(const ItemDescription* resource, int count);

  private:
    LocalUser& user_;
    std::map<const ItemDescription*, int> booked_;
};
