#pragma once

#include "engine/core/EnumNames.h"

// What the player did in one move of a board session; the member name goes into the move log.
OSTREL_NAMED_ENUM(GameplayAction, int, Merge, Generate, Stash, Unstash, ClaimReward, CompleteOrder, SellItem,
                  Aggregate)
