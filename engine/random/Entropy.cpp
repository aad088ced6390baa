/*
 * Fills buffers with random bytes from the kernel and builds integers and GUIDs on top of that.
 * Fill either writes every byte or throws, so its callers use the result without checking. If
 * getrandom stops early, the fallback device carries on from the bytes already written.
 */
#include "engine/random/Entropy.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <stdexcept>

#include "engine/core/Hex.h"

namespace engine {

void Entropy::Fill(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    // getrandom may return fewer bytes than asked for, and a signal may interrupt it, so the loop
    // goes on until the count is met.
    while (done < size) {
        const ssize_t got = getrandom(out + done, size - done, 0);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    if (done == size)
        return;
    // Kernels without getrandom: the library's device reads /dev/urandom.
    try {
        std::random_device device;
        while (done < size) {
            const unsigned int word = device();
            // The last word is cut to fit: 6 bytes take 4 from one word and 2 from the next.
            const std::size_t n = std::min(sizeof word, size - done);
            std::memcpy(out + done, &word, n);
            done += n;
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("no system entropy available: ") + e.what());
    }
}

uint32_t Entropy::NextUInt32() {
    uint32_t value;
    Fill(&value, sizeof value);
    return value;
}

uint64_t Entropy::NextUInt64() {
    uint64_t value;
    Fill(&value, sizeof value);
    return value;
}

std::string Entropy::NewGuid() {
    unsigned char bytes[16];
    Fill(bytes, sizeof bytes);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Keeps the low six bits and forces the top two to 10, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        Hex::AppendByte(text, bytes[i]);
    }
    return text;
}

}  // namespace engine
