#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/audio/AudioFade.h"

// Runs every volume fade, one frame at a time. One manager lives on the
// persistent object "audioFadeManager", made the first time it is asked for.
class AudioFadeManager : public engine::Component {
  public:
    ~AudioFadeManager() override;

    static constexpr const char* ObjectName = "audioFadeManager";

    // The manager, made on a new persistent object when there is none.
    static AudioFadeManager* instance();

    // Begins a fade of the source; false when the curve has no keys. Any other
    // fade of that source is dropped first, without its callback.
    bool TryBeginFade(engine::AudioSource& source, const engine::AnimationCurve& curve, float volume,
                      std::function<void()> onFadeEnded);
    // Drops every fade of the source, when a manager exists.
    static void Remove(const engine::AudioSource& source);

    // Advances each fade by the frame's duration, then removes those that ended.
    void Update() override;
    void OnDestroy() override;

    std::size_t fadeCount() const { return fades.size(); }

  private:
    void Drop(const engine::AudioSource& source);

    static inline AudioFadeManager* instance_ = nullptr;
    std::vector<std::shared_ptr<AudioFade>> fades;
};
