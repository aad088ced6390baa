#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileType.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class AudioSourceDescription;

// Plays the game's sounds and music. A player owns one audio source and plays
// one clip at a time; an object gets as many players as it has clips sounding
// at once. Every clip belongs to a sound category that the player of the game
// can switch off; the flags are int preferences keyed by the category's member
// name (1 on, anything else off, absent on), cached here. A one-shot clip in a
// category that is off, or on an inactive object, is not played at all; a
// looping clip always gets a player and starts when its category is switched on.
class AudioPlayer : public engine::Component {
  public:
    using Category = engine::AudioFileType;

    // Reserved: nothing raises it.
    engine::Event<> FadeEndedEvent;

    static constexpr const char* DefaultAudioSourceName = "DefaultAudioSource";
    // One cached flag per category value, the largest value plus one.
    static constexpr std::size_t PrefCount = 25;

    // --- the static side ---
    // The object "DefaultAudioSource" that holds the players of sounds without a
    // position; made on first use in the active scene, so a scene change makes a new one.
    static engine::GameObject* defaultAudioSourceObject();
    // Every player among the loaded scene objects.
    static std::vector<AudioPlayer*> players();
    // Adds a player and its audio source to the target.
    static AudioPlayer* Create(engine::GameObject& target);
    // Play on the default object, without a description.
    static AudioPlayer* Play2D(const std::shared_ptr<engine::AudioClip>& clip, Category category, bool loop,
                               float volume, const engine::AnimationCurve& fadeIn = {});
    // Null when CanPlay refuses; else a free player of the target (or a new
    // one) playing the clip.
    static AudioPlayer* Play(engine::GameObject* target, const std::shared_ptr<engine::AudioClip>& clip,
                             Category category, const AudioSourceDescription* description, bool loop,
                             float volume, const engine::AnimationCurve& fadeIn = {});
    // The description (when given) applied to the player's source, then the player's own Play.
    static void Play(AudioPlayer& player, const std::shared_ptr<engine::AudioClip>& clip, Category category,
                     const AudioSourceDescription* description, bool loop, float volume,
                     const engine::AnimationCurve& fadeIn = {});
    // The form above, only when CanPlay(target, category, loop).
    static void Play(engine::GameObject* target, AudioPlayer& player,
                     const std::shared_ptr<engine::AudioClip>& clip, Category category,
                     const AudioSourceDescription* description, bool loop, float volume,
                     const engine::AnimationCurve& fadeIn = {});
    // The target exists, and the clip loops or the target is active and the category on.
    static bool CanPlay(const engine::GameObject* target, Category category, bool loop);
    // The first free player on the target, or null.
    static AudioPlayer* GetFreeAudioPlayer(const engine::GameObject& target);
    static void StopAll();

    // The category's flag; the first call after a reset reads every category.
    static bool GetPref(Category category);
    // Stores the flag, updates the cache when it is loaded, and tells every
    // player of the category.
    static void SetPref(Category category, bool on);
    static void ResetPrefsCache();
    // The preference key of a category: its member name.
    static std::string PrefKey(Category category);

    // --- one player ---
    Category audioType = Category::UNKNOWN;
    engine::AudioSource* audioSource() const { return audioSource_.Get(); }
    // The current clip's fade-in; no keys for none.
    engine::AnimationCurve fadeIn;
    float volume = 1;

    // Takes the clip (ending any fade of the previous one) and starts it when
    // the player is active and enabled and the category is on.
    void Play(const std::shared_ptr<engine::AudioClip>& clip, Category category, bool loop, float volume,
              const engine::AnimationCurve& fadeIn = {});
    // From the start, with the fade-in.
    void StartPlay();
    // Fades the source with the curve; when no fade begins the callback runs at once.
    void StartFade(const engine::AnimationCurve& curve, std::function<void()> callback);
    // Fades out, then stops; without keys it stops at once.
    void Stop(const engine::AnimationCurve& fadeOut);
    // Stops the source and its looping.
    void Stop();
    void Pause();
    void UnPause();
    // The source neither loops nor plays.
    bool IsFree() const;
    // Off: silent at once. On: a looping player that is active and enabled starts again.
    void OnSetPref(bool on);

    void OnEnable() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<engine::GameObject> defaultAudioSourceObject_;
    static inline std::optional<std::array<bool, PrefCount>> prefs;
    engine::Ref<engine::AudioSource> audioSource_;
};
