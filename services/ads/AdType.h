#pragma once

#include "engine/core/EnumNames.h"

// What a video-ad placement is, as analytics name it.
OSTREL_NAMED_ENUM(AdType, int, tokenMultiply, rewarded, interstitial, freecash, freecoins)
static_assert(engine::EnumMemberCount<AdType>() == 5);
