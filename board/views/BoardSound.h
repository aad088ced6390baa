#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class AudioClip;
}

// A sound effect of the board (a merge, an unlock, fog clearing) that the slot view template
// binds to an event: Play sounds the clip at `clipAddress` of the content, loaded on first use.
class BoardSound : public engine::Component {
  public:
    BoardSound() { receivesFrameCalls_ = false; }

    std::string clipAddress;
    void Play();
    // Plays only when `on` is true (for the slot listeners' bool events).
    void PlayWhen(bool on) {
        if (on)
            Play();
    }

  private:
    std::shared_ptr<engine::AudioClip> clip_;
    bool loaded_ = false;
};
