/*
 * Plays clips through SDL_mixer and ties each voice id to the mixer channel it was started on.
 * Play fetches the decoded chunk, starts it on a free channel and writes the new id into
 * channelVoice_; the other voice calls find the channel through that table and do nothing for an
 * id it no longer holds. Reusing a channel overwrites its entry, which retires the older id. Open
 * must succeed before Play can start a voice, and the mixer then calls the audible frame counter
 * from its audio thread.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

// MIX_MAX_VOLUME is 128, so 0.4 gives 51.2 and rounds to 51, while 1.5 is clamped and gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_)
        return;
    // The hook holds a pointer to this object, so it is removed first. Channels are halted before
    // their chunks are freed, because a playing channel reads the chunk's memory.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Open(int channels, std::string& error) {
    if (open_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // open_ stays false here, so the destructor will not undo the subsystem start; it has to
        // be undone now.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const int allocated = Mix_AllocateChannels(std::max(1, channels));
    // The table follows the number of channels really allocated, and 0 marks a channel without a
    // voice.
    channelVoice_.assign(static_cast<std::size_t>(allocated), 0);
    int frequency = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &outputChannels_) == 0 || outputChannels_ <= 0 ||
        format != AUDIO_S16SYS)
        outputChannels_ = 0;  // an output format the meter does not read: it stays at 0
    // Registered after outputChannels_ is settled, since the audio thread may call the hook
    // straight away.
    Mix_SetPostMix(&MixerAudioBackend::CountAudibleFrames, this);
    open_ = true;
    return true;
}

void MixerAudioBackend::CountAudibleFrames(void* backend, std::uint8_t* stream, int length) {
    auto* self = static_cast<MixerAudioBackend*>(backend);
    if (self->outputChannels_ <= 0 || length <= 0)
        return;
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    const auto channels = static_cast<std::size_t>(self->outputChannels_);
    // A frame holds one sample per channel and counts once if at least one of them is not zero. A
    // stereo buffer of 4096 bytes has 2048 samples, so it adds at most 1024. The sum is kept
    // locally and added to the atomic once per buffer.
    std::uint64_t audible = 0;
    for (std::size_t frame = 0; frame + channels <= count; frame += channels)
        for (std::size_t c = 0; c < channels; ++c)
            if (samples[frame + c] != 0) {
                ++audible;
                break;
            }
    self->audibleFrames_ += audible;
}

// The returned chunk stays owned by chunks_ until the destructor. A failed load is not remembered,
// so the next Play of that path tries again.
Mix_Chunk* MixerAudioBackend::Load(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.path()); it != chunks_.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
    if (!chunk) {
        Log::Warning("Cannot load sound \"" + clip.path() + "\": " + Mix_GetError(), clip.name());
        return nullptr;
    }
    chunks_.emplace(clip.path(), chunk);
    return chunk;
}

AudioBackend::VoiceId MixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, bool loop,
                                              float volume) {
    if (!open_ || !clip)
        return 0;
    Mix_Chunk* chunk = Load(*clip);
    if (!chunk)
        return 0;
    // A clip without a length gets one from its decoded size. The chunk is already in the output
    // format, whose low byte is the bits per sample: at 44100 Hz, stereo, 16 bits, a second takes
    // 176400 bytes, so 88200 bytes give 0.5 s.
    if (clip->length() <= 0) {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
            const int bytesPerSample = (format & 0xFF) / 8;
            clip->SetLength(static_cast<float>(chunk->alen) /
                            static_cast<float>(frequency * channels * std::max(1, bytesPerSample)));
        }
    }
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        Log::Warning(std::string("No free sound channel: ") + Mix_GetError(), clip->name());
        return 0;
    }
    // The channel keeps the volume of its last voice, so it is set on each start.
    Mix_Volume(channel, MixVolume(volume));
    const VoiceId id = ++nextId_;
    if (static_cast<std::size_t>(channel) < channelVoice_.size())
        channelVoice_[static_cast<std::size_t>(channel)] = id;
    return id;
}

// 0 is refused before the search because it also marks empty channels and would match one of them.
int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0)
        return -1;
    const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

void MixerAudioBackend::Pause(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Pause(channel);
}

void MixerAudioBackend::Resume(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Resume(channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // SDL_mixer reports a paused channel as playing too, so both answers are needed. A voice that
    // ran out may keep its table entry, but Mix_Playing is then 0.
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool MixerAudioBackend::IsPaused(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) && Mix_Paused(channel);
}

}  // namespace engine
