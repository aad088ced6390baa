/*
 * Tells WAV from Ogg Vorbis by the leading bytes and works out channels, rate and length without
 * decoding a sample. ReadSoundFileInfo hands the bytes to a WAV reader that walks the chunks up to
 * the data, or to an Ogg reader that walks and checks every page. The little-endian helpers do not
 * check bounds, so each reader proves that enough bytes remain before it calls them. Failures go
 * through Fail, which stores the reason and returns nullopt.
 */
#include "engine/audio/SoundFile.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

// Needs four bytes from `at`. The step through unsigned char keeps bytes of 0x80 and above from
// being sign-extended; 40 1F 00 00 reads as 8000.
std::uint32_t Le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t Le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

std::optional<SoundFileInfo> Fail(std::string& error, std::string why) {
    error = std::move(why);
    return std::nullopt;
}

std::optional<SoundFileInfo> ReadWav(std::string_view b, std::string& error) {
    SoundFileInfo info;
    info.format = SoundFileInfo::Format::Wav;
    int blockAlign = 0;
    bool haveFormat = false;
    // The first chunk follows the 12 bytes of "RIFF", size and "WAVE".
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint64_t size = Le32(b, at + 4);
        at += 8;
        // Compared with what remains, not added to `at`; the loop condition keeps `at` within the
        // buffer, so the subtraction cannot wrap.
        if (size > b.size() - at)
            return Fail(error, "the WAV chunk '" + std::string(id) + "' is cut short");
        if (id == "fmt ") {
            // The fields read below lie within these 16 bytes; a longer chunk is accepted and its
            // extra bytes are skipped.
            if (size < 16)
                return Fail(error, "the WAV format chunk is too small");
            const int encoding = Le16(b, at);
            info.channels = Le16(b, at + 2);
            info.sampleRate = static_cast<int>(Le32(b, at + 4));
            blockAlign = Le16(b, at + 12);
            // 1 is PCM, 3 is float and 0xFFFE is the extensible form.
            if (encoding != 1 && encoding != 3 && encoding != 0xFFFE)
                return Fail(error, "the WAV samples are not PCM or float (encoding " +
                                       std::to_string(encoding) + ")");
            // Besides refusing odd files, this keeps both divisors of the length above zero. A
            // rate too large for int turns negative and fails here as well.
            if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1 || info.sampleRate > 384000 ||
                blockAlign < 1)
                return Fail(error, "the WAV format chunk holds impossible values");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return Fail(error, "the WAV data comes before its format");
            // 8000 data bytes with a block of 2 bytes at 8000 Hz are 4000 frames, or 0.5 s.
            info.seconds = static_cast<double>(size) / blockAlign / info.sampleRate;
            return info;
        }
        // Chunks are padded to an even size, so one of 5 bytes moves on by 6.
        at += size + (size & 1);
    }
    return Fail(error, haveFormat ? "the WAV file has no sample data" : "the WAV file has no format chunk");
}

// The Ogg page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, starting at 0.
const std::array<std::uint32_t, 256>& OggCrcTable() {
    // Built once, on the first call. Each entry is the remainder of one byte placed in the top
    // bits after eight shifts; entry 1 is the polynomial itself.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

std::optional<SoundFileInfo> ReadOgg(std::string_view b, std::string& error) {
    SoundFileInfo info;
    info.format = SoundFileInfo::Format::OggVorbis;
    const auto& crcTable = OggCrcTable();
    std::size_t at = 0;
    std::uint64_t lastGranule = 0;
    bool first = true;
    bool ended = false;
    while (at < b.size()) {
        if (ended)
            return Fail(error, "the Ogg stream goes on after its last page");
        // 27 bytes is the fixed part of a page header, so the flags, granule, checksum and segment
        // count can be read after this test.
        if (b.size() - at < 27 || b.substr(at, 4) != "OggS")
            return Fail(error, "the Ogg stream is cut short or damaged at byte " + std::to_string(at));
        const unsigned char flags = static_cast<unsigned char>(b[at + 5]);
        const std::size_t segments = static_cast<unsigned char>(b[at + 26]);
        if (b.size() - at < 27 + segments)
            return Fail(error, "the Ogg stream is cut short at byte " + std::to_string(at));
        std::size_t body = 0;
        // The body length is the sum of the segment table: entries 255, 255 and 10 give 520, and
        // the page is 27 + 3 + 520 = 550 bytes.
        for (std::size_t s = 0; s < segments; ++s) body += static_cast<unsigned char>(b[at + 27 + s]);
        const std::size_t pageSize = 27 + segments + body;
        if (b.size() - at < pageSize)
            return Fail(error, "the Ogg stream is cut short at byte " + std::to_string(at));
        std::uint32_t crc = 0;
        for (std::size_t i = 0; i < pageSize; ++i) {
            // The checksum field itself counts as zeros.
            const unsigned char byte = (i >= 22 && i < 26) ? 0 : static_cast<unsigned char>(b[at + i]);
            crc = (crc << 8) ^ crcTable[((crc >> 24) ^ byte) & 0xFF];
        }
        if (crc != Le32(b, at + 22))
            return Fail(error, "an Ogg page fails its checksum at byte " + std::to_string(at));
        const std::string_view payload = b.substr(at + 27 + segments, body);
        if (first) {
            // Flag 0x02 marks the first page of a stream. The 30 bytes are the Vorbis
            // identification header, which also covers the channel and rate reads below.
            if (!(flags & 0x02) || payload.size() < 30 ||
                payload.substr(0, 7) != std::string_view("\x01vorbis", 7))
                return Fail(error, "the Ogg stream does not start with a Vorbis header");
            info.channels = static_cast<unsigned char>(payload[11]);
            info.sampleRate = static_cast<int>(Le32(payload, 12));
            if (info.channels < 1 || info.sampleRate < 1)
                return Fail(error, "the Vorbis header holds impossible values");
            first = false;
        }
        const std::uint64_t granule =
            static_cast<std::uint64_t>(Le32(b, at + 6)) | static_cast<std::uint64_t>(Le32(b, at + 10)) << 32;
        // A granule of all ones means that no packet ends on this page, so the earlier position is
        // kept.
        if (granule != ~std::uint64_t{0})
            lastGranule = granule;
        // Flag 0x04 marks the last page; bytes after it are refused at the top of the loop.
        ended = (flags & 0x04) != 0;
        at += pageSize;
    }
    if (!ended)
        return Fail(error, "the Ogg stream is cut short: its last page is missing");
    // The last granule counts samples per channel, so 2000 at 8000 Hz is 0.25 s. The rate is not
    // 0, as the first page was checked.
    info.seconds = static_cast<double>(lastGranule) / info.sampleRate;
    return info;
}

}  // namespace

std::optional<SoundFileInfo> ReadSoundFileInfo(std::string_view bytes, std::string& error) {
    // The size is tested first because substr(8, 4) throws on a text shorter than 8 bytes.
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
        return ReadWav(bytes, error);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS")
        return ReadOgg(bytes, error);
    return Fail(error, "not a WAV or Ogg Vorbis file");
}

}  // namespace engine
