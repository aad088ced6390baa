#pragma once

#include <string>

#include "state/accounts/SocialPlatform.h"

// A platform's proof of a sign-in: which platform, and the player's id on it.
// It is no proof of identity by itself: only the game's server may check it.
class ILoginNode {
  public:
    virtual ~ILoginNode() = default;
    virtual SocialPlatform socialPlatform() const = 0;
    virtual std::string platformId() const = 0;
};
