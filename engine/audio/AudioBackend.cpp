/*
 * Owns the one audio backend in use, in a slot that starts out silent and never becomes empty.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    return *Slot();
}

std::unique_ptr<AudioBackend> AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    if (!backend)
        backend = std::make_unique<SilentAudioBackend>();
    // The swap leaves the old backend in the parameter, ready to hand to the caller.
    std::swap(Slot(), backend);
    return backend;
}

}  // namespace engine
