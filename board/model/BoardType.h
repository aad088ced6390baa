#pragma once

#include "engine/core/EnumNames.h"

// The kind of a board; its member name travels with the board's analytics events.
OSTREL_NAMED_ENUM(BoardType, int, Regular, TimedEvent)

static_assert(engine::EnumMemberCount<BoardType>() == 2, "BoardType has 2 members");
