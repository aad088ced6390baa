/*
 * Returns default-constructed rewards for any input and reads neither argument.
 */
#include "meta/areas/MetaRewards.h"

MetaRewards ApplyMetaRewards(const std::shared_ptr<RewardsDescription>&, LocalUser&) {
    return {};
}
