#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Random bytes from the operating system's entropy source, for ids that must
// not be guessable or repeat across installs (analytics ids, GUIDs). Never the
// game's own generator, which tests seed.
class Entropy {
  public:
    // Fills `size` bytes. Throws std::runtime_error when the system has no entropy to give.
    static void Fill(void* buffer, std::size_t size);
    static uint32_t NextUInt32();
    static uint64_t NextUInt64();
    // A random (version 4) GUID in its 36-character hyphenated lower-case form.
    static std::string NewGuid();
};

}  // namespace engine
