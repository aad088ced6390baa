#pragma once

// When a script step is meant to run: on the first play of its tutorial, on a replay, or both.
// Flags; nothing in the runtime consults them.
enum class ScriptReplaySetting : int {
    FIRST_PLAY_ONLY = 1,
    REPLAY_ONLY = 2,
    ALWAYS = 3,
};
