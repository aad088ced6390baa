#pragma once

#include "engine/core/EnumNames.h"

namespace engine {

// The kinds of sound file the engine knows, by the numbers it gives them. The
// game uses them as sound categories: each can be switched off by the player,
// under a preference keyed by the member's name.
OSTREL_NAMED_ENUM_VALUES(AudioFileType, int, UNKNOWN = 0, ACC = 1, AIFF = 2, IT = 10, MOD = 12, MPEG = 13,
                         OGGVORBIS = 14, S3M = 17, WAV = 20, XM = 21, XMA = 22, VAG = 23, AUDIOQUEUE = 24)

}  // namespace engine
