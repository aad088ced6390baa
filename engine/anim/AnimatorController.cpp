/*
 * Hashes animator names and finds a layer's states by name or hash, returning pointers into the
 * layer's own vector that go stale when states changes.
 */
#include "engine/anim/AnimatorController.h"

#include <cstdint>

namespace engine {

int AnimatorStringToHash(const std::string& name) {
    // FNV-1a, 32 bits.
    std::uint32_t h = 2166136261u;
    // Read as unsigned so that bytes above 127 are not sign-extended into the hash.
    for (const unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

int AnimatorControllerParameter::nameHash() const {
    return AnimatorStringToHash(name);
}

const AnimatorState* AnimatorControllerLayer::Find(const std::string& stateName) const {
    for (const AnimatorState& s : states)
        if (s.name == stateName)
            return &s;
    return nullptr;
}

// Matches either "Idle" or the layer-qualified "Base Layer.Idle".
const AnimatorState* AnimatorControllerLayer::FindByHash(int hash) const {
    for (const AnimatorState& s : states)
        if (AnimatorStringToHash(s.name) == hash || AnimatorStringToHash(name + "." + s.name) == hash)
            return &s;
    return nullptr;
}

}  // namespace engine
