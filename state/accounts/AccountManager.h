#pragma once

#include <memory>

#include "engine/core/Object.h"

class LocalUser;

// Owns the live player after start-up; commands find it through the service
// locator by this class. The account flow (platform logins, switching and
// linking accounts) builds on this holder.
class AccountManager : public engine::Object {
  public:
    std::shared_ptr<LocalUser> localUser;
};
