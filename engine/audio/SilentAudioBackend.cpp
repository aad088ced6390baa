/*
 * Keeps voices in a map and lets Update move them through time in place of a device. A voice
 * leaves the map through Stop or by reaching the end of a clip that does not loop, and from then
 * on its id is ignored and counts as neither playing nor paused.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

AudioBackend::VoiceId SilentAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, bool loop,
                                               float volume) {
    if (!clip)
        return 0;
    // Ids start at 1, which leaves 0 to say that nothing was started.
    const VoiceId id = ++nextId_;
    voices_[id] = Voice{clip, loop, std::clamp(volume, 0.0f, 1.0f), false, 0};
    ++playCount_;
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void SilentAudioBackend::Pause(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.paused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.paused = false;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

void SilentAudioBackend::Update(float deltaSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused)
            v.position += deltaSeconds;
        // The length is read at each update, so one set after Play still counts. With a length of
        // 0 the voice stays until Stop.
        const float length = v.clip->length();
        if (length > 0 && v.position >= length) {
            // The overshoot is carried over: in a 2 s clip, 1.75 plus 0.5 becomes 0.25. The loop
            // also covers a step longer than the clip.
            if (v.loop) {
                while (v.position >= length) v.position -= length;
            } else {
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    const auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
