#pragma once

#include <vector>

#include "engine/runtime/Runtime.h"

union SDL_Event;

namespace engine {

class SdlRenderer;

// The desktop side of input and the window: once per frame (in the input
// phase) it reads SDL's events and feeds the polled input (mouse with the
// origin at the bottom-left, touches, keys, typed text), sizes the screen
// after a resize, turns minimise and restore into pause and resume, focus
// changes into focus, and a closed window into quitting.
class SdlPlatform {
  public:
    SdlPlatform(Runtime& runtime, SdlRenderer* renderer);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Reads every pending event (the input phase calls this).
    void PumpEvents();
    // Handles one event (tests feed synthetic ones).
    void Handle(const SDL_Event& event);

  private:
    Runtime& runtime_;
    SdlRenderer* renderer_;
    std::vector<Runtime::CallbackId> callbacks_;
};

}  // namespace engine
