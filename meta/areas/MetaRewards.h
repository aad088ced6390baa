#pragma once

#include <memory>

#include "meta/areas/MetaEvents.h"

class LocalUser;
class RewardsDescription;

// Applies a description's rewards to the live player once and answers the rewards, which the
// save side then applies unchanged. No description applies nothing.
MetaRewards ApplyMetaRewards(const std::shared_ptr<RewardsDescription>& rewards, LocalUser& user);
