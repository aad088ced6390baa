#pragma once

#include <cstdio>

namespace engine {
class Runtime;
}

// The game played by the scripted player for a number of game minutes, once its first scene is
// loaded on a manual-clock runtime with the wall clock overridden: the timeline goes to `out`
// line by line as it happens ("autoplay: <minute> min  <what>"), then a summary of the run.
// A quit asked of the runtime ends it early. Returns 0: what the run reached is what it prints.
int RunAutoplay(engine::Runtime& runtime, double minutes, std::FILE* out);
