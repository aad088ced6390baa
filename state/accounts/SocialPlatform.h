#pragma once

#include "engine/core/EnumNames.h"

// The sign-in platforms an account can be tied to.
OSTREL_NAMED_ENUM(SocialPlatform, int, Null, Fake, GooglePlay, GameCenter)
static_assert(engine::EnumMemberCount<SocialPlatform>() == 4);
