/*
 * Starts, stops and fades clips on audio sources, subject to a per-category on/off preference. The
 * static Play calls check the target and the flag, take a free player on the target or add one,
 * apply a description if there is one, and end in the player's own Play, which stores the clip's
 * settings before it decides whether to start. Those stored settings let a looping clip start
 * later, from SetPref. Fades run in the shared AudioFadeManager and finish through callbacks.
 * SetPref writes the store and then the loaded cache before it passes the new flag to the players.
 */
#include "ui/audio/AudioPlayer.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneManager.h"
#include "ui/audio/AudioFadeManager.h"
#include "ui/audio/AudioSourceDescription.h"

engine::GameObject* AudioPlayer::defaultAudioSourceObject() {
    if (!defaultAudioSourceObject_)
        defaultAudioSourceObject_ = engine::GameObject::Create(DefaultAudioSourceName);
    return defaultAudioSourceObject_.Get();
}

// Inactive players are included so that SetPref and StopAll also reach those on disabled objects,
// which may hold a looping clip.
std::vector<AudioPlayer*> AudioPlayer::players() {
    return engine::FindObjectsOfType<AudioPlayer>(/*includeInactive=*/true);
}

AudioPlayer* AudioPlayer::Create(engine::GameObject& target) {
    auto* source = target.AddComponent<engine::AudioSource>();
    // The player decides when its source sounds: a looping clip of a category
    // that is off must stay silent when its object is enabled again.
    source->playOnAwake = false;
    auto* player = target.AddComponent<AudioPlayer>();
    // The source is known only from here on: a callback that runs inside AddComponent sees a null
    // audioSource(), which OnEnable checks for.
    player->audioSource_ = source;
    return player;
}

AudioPlayer* AudioPlayer::Play2D(const std::shared_ptr<engine::AudioClip>& clip, Category category, bool loop,
                                 float volume, const engine::AnimationCurve& fadeIn) {
    return Play(defaultAudioSourceObject(), clip, category, nullptr, loop, volume, fadeIn);
}

AudioPlayer* AudioPlayer::Play(engine::GameObject* target, const std::shared_ptr<engine::AudioClip>& clip,
                               Category category, const AudioSourceDescription* description, bool loop,
                               float volume, const engine::AnimationCurve& fadeIn) {
    // Checked before a player is looked up or added, so a refused one-shot leaves no new
    // components on the target.
    if (!CanPlay(target, category, loop))
        return nullptr;
    AudioPlayer* player = GetFreeAudioPlayer(*target);
    if (!player)
        player = Create(*target);
    Play(*player, clip, category, description, loop, volume, fadeIn);
    return player;
}

void AudioPlayer::Play(AudioPlayer& player, const std::shared_ptr<engine::AudioClip>& clip, Category category,
                       const AudioSourceDescription* description, bool loop, float volume,
                       const engine::AnimationCurve& fadeIn) {
    if (description && player.audioSource())
        description->Apply(*player.audioSource());
    player.Play(clip, category, loop, volume, fadeIn);
}

void AudioPlayer::Play(engine::GameObject* target, AudioPlayer& player,
                       const std::shared_ptr<engine::AudioClip>& clip, Category category,
                       const AudioSourceDescription* description, bool loop, float volume,
                       const engine::AnimationCurve& fadeIn) {
    if (CanPlay(target, category, loop))
        Play(player, clip, category, description, loop, volume, fadeIn);
}

bool AudioPlayer::CanPlay(const engine::GameObject* target, Category category, bool loop) {
    return target && target->IsAlive() && (loop || (target->activeInHierarchy() && GetPref(category)));
}

AudioPlayer* AudioPlayer::GetFreeAudioPlayer(const engine::GameObject& target) {
    for (AudioPlayer* player : target.GetComponents<AudioPlayer>())
        if (player->IsFree())
            return player;
    return nullptr;
}

void AudioPlayer::StopAll() {
    for (AudioPlayer* player : players()) player->Stop();
}

std::string AudioPlayer::PrefKey(Category category) {
    const std::string_view name = engine::EnumMemberName(category);
    return name.empty() ? std::to_string(static_cast<int>(category)) : std::string(name);
}

bool AudioPlayer::GetPref(Category category) {
    // The flags 0 to 24 are read together once; a later write straight to PlayerPrefs is not seen
    // until ResetPrefsCache.
    if (!prefs) {
        prefs.emplace();
        for (std::size_t value = 0; value < PrefCount; ++value)
            (*prefs)[value] = engine::PlayerPrefs::GetInt(PrefKey(static_cast<Category>(value)), 1) == 1;
    }
    // A negative value wraps to a huge unsigned index, so the single comparison below keeps it out
    // of the array too.
    const auto index = static_cast<std::size_t>(category);
    // A value outside the cache was never stored by the game: on, as an absent key reads.
    return index < PrefCount ? (*prefs)[index] : engine::PlayerPrefs::GetInt(PrefKey(category), 1) == 1;
}

void AudioPlayer::SetPref(Category category, bool on) {
    engine::PlayerPrefs::SetInt(PrefKey(category), on ? 1 : 0);
    const auto index = static_cast<std::size_t>(category);
    if (prefs && index < PrefCount)
        (*prefs)[index] = on;
    for (AudioPlayer* player : players())
        if (player->audioType == category)
            player->OnSetPref(on);
}

void AudioPlayer::ResetPrefsCache() {
    prefs.reset();
}

void AudioPlayer::Play(const std::shared_ptr<engine::AudioClip>& clip, Category category, bool loop,
                       float clipVolume, const engine::AnimationCurve& clipFadeIn) {
    engine::AudioSource* source = audioSource();
    if (!source)
        return;
    // A fade still running from the previous clip (a fade-out that ends in a
    // stop) would otherwise set the new clip's volume and then stop it.
    AudioFadeManager::Remove(*source);
    fadeIn = clipFadeIn;
    audioType = category;
    volume = clipVolume;
    source->clip = clip;
    source->loop = loop;
    // With a fade-in the source begins at 0 and volume keeps the target: for 0.8 and a linear
    // one-second fade, 0.4 is reached after half a second.
    source->SetVolume(fadeIn.length() > 0 ? 0.0f : volume);
    if (isActiveAndEnabled() && GetPref(category))
        StartPlay();
}

void AudioPlayer::StartPlay() {
    engine::AudioSource* source = audioSource();
    if (!source)
        return;
    source->Play();
    StartFade(fadeIn, nullptr);
}

void AudioPlayer::StartFade(const engine::AnimationCurve& curve, std::function<void()> callback) {
    engine::AudioSource* source = audioSource();
    // The callback is passed as a copy, so it can still be called below when no fade begins.
    const bool fading =
        source && AudioFadeManager::instance()->TryBeginFade(*source, curve, volume, callback);
    if (!fading && callback)
        callback();
}

void AudioPlayer::Stop(const engine::AnimationCurve& fadeOut) {
    // The player may be destroyed before the fade ends; the reference then gives null and the
    // callback does nothing.
    engine::Ref<AudioPlayer> self(this);
    StartFade(fadeOut, [self] {
        if (AudioPlayer* player = self.Get())
            player->Stop();
    });
}

void AudioPlayer::Stop() {
    if (engine::AudioSource* source = audioSource()) {
        source->Stop();
        // Clearing the loop makes the player free for reuse and keeps OnSetPref and OnEnable from
        // starting it again.
        source->loop = false;
    }
}

void AudioPlayer::Pause() {
    if (engine::AudioSource* source = audioSource())
        source->Pause();
}

void AudioPlayer::UnPause() {
    if (engine::AudioSource* source = audioSource())
        source->UnPause();
}

// A looping player counts as taken even while silent, so a clip waiting for its category is not
// replaced by another.
bool AudioPlayer::IsFree() const {
    const engine::AudioSource* source = audioSource();
    return source && !source->loop && !source->isPlaying();
}

void AudioPlayer::OnSetPref(bool on) {
    engine::AudioSource* source = audioSource();
    if (!source)
        return;
    // The loop flag stays set here, unlike in Stop(), because it marks the players to restart when
    // the category comes back on.
    if (!on)
        source->Stop();
    else if (isActiveAndEnabled() && source->loop)
        StartPlay();
}

void AudioPlayer::OnEnable() {
    engine::AudioSource* source = audioSource();
    if (source && source->loop && GetPref(audioType))
        source->Play();
}

void AudioPlayer::OnDestroy() {
    Stop();
    if (const engine::AudioSource* source = audioSource())
        AudioFadeManager::Remove(*source);
}
