#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/scene/Component.h"

namespace engine {

// The legacy animation player: clips by name, one playing at a time, sampled
// every frame and raising their events; a clip that plays once stops at its
// end (holding its last frame), looping clips go on until stopped.
class Animation : public Component {
  public:
    Animation() = default;
    Animation(const Animation& other);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animation>(*this); }
    void RemapReferences(const CloneMap& map) override;

    // The default clip (played by Play() and on enable when playAutomatically).
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;
    // Entry points of the events; a copy keeps the receiver bindings, pointed at its own receivers.
    AnimationEventTable events;

    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(clips_.size()); }
    AnimationClip* GetClip(const std::string& name) const;

    // Starts the default clip (or a named one) from its current time; false when there is none.
    bool Play();
    bool Play(const std::string& name);
    // Play() as a call templates bind ("Play"): an event of the scene starts the default clip.
    void PlayClip() { Play(); }
    void Stop();
    // Back to the start of the playing clip (or the default clip), applied at once.
    void Rewind();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const;
    // Seconds into the current clip.
    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }
    // Applies the current clip at the current time without advancing.
    void Sample();

    void OnEnable() override;
    void Update() override;

  private:
    struct Named {
        std::string name;
        std::shared_ptr<AnimationClip> clip;
    };
    AnimationClip* current() const { return current_.get(); }
    float WrappedTime(float time) const;
    std::vector<Named> clips_;
    std::shared_ptr<AnimationClip> current_;
    std::string currentName_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
