#pragma once

#include "engine/core/EnumNames.h"

// The debug menu's tabs; an entry names the one it is listed in. The tab
// shows the member's name.
OSTREL_NAMED_ENUM(DebugGroup, int,
                  General,  // 0
                  InGame,   // 1
                  Meta)     // 2
