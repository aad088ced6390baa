/*
 * Runs the reader on WAV files built in memory and on an Ogg file from the source tree. Broken
 * inputs are made from the good ones by cutting, reordering or changing bytes, and each must fail
 * with its own reason; the good ones must give the right format and length.
 */
#include "engine/audio/SoundFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the low byte first, so 8000 in two bytes becomes 40 1F.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit PCM WAV of `samples` silent samples at 8000 Hz.
std::string Wav(int samples, bool dataFirst = false) {
    // After the size of 16 come encoding 1, one channel, 8000 Hz, 16000 bytes per second, 2 bytes
    // per frame and 16 bits.
    std::string fmt = "fmt ";
    PutLe(fmt, 16, 4);
    PutLe(fmt, 1, 2);
    PutLe(fmt, 1, 2);
    PutLe(fmt, 8000, 4);
    PutLe(fmt, 16000, 4);
    PutLe(fmt, 2, 2);
    PutLe(fmt, 16, 2);
    std::string data = "data";
    PutLe(data, static_cast<std::uint32_t>(samples * 2), 4);
    data.append(static_cast<std::size_t>(samples * 2), '\0');
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 leading bytes but counts the 4 of "WAVE".
    PutLe(out, static_cast<std::uint32_t>(4 + fmt.size() + data.size()), 4);
    out += "WAVE";
    out += dataFirst ? data + fmt : fmt + data;
    return out;
}

const std::string kOgg = ReadFile(std::string(OSTREL_SOURCE_DIR) + "/engine/audio/testdata/tone.ogg");

// Works on a copy, and the XOR with a nonzero value is sure to change the byte. `at` must lie
// inside the text.
std::string FlipByte(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
}

TEST(SoundFile, ReadsWavAndOggAndSaysWhyOthersAreUnreadable) {
    // Must stop the test before the cases are built, since they index back from the end of kOgg.
    ASSERT_GT(kOgg.size(), 200u) << "missing engine/audio/testdata/tone.ogg";
    // The WAV cut at 2000 bytes still declares 8000 data bytes, but only 1956 follow its 44 header
    // bytes. Cutting the Ogg at its last "OggS" leaves whole pages with good checksums, so just
    // the missing end flag gives it away.
    struct Case {
        std::string name;
        std::string bytes;
        bool readable;
        std::string errorPart;
    } cases[] = {
        {"wav", Wav(4000), true, ""},
        {"ogg", kOgg, true, ""},
        {"wav cut in its data", Wav(4000).substr(0, 2000), false, "cut short"},
        {"wav data before format", Wav(100, true), false, "before its format"},
        {"ogg cut in a page", kOgg.substr(0, kOgg.size() / 2), false, "cut short"},
        {"ogg without its last page", kOgg.substr(0, kOgg.rfind("OggS")), false, "last page is missing"},
        {"ogg with a damaged byte", FlipByte(kOgg, kOgg.size() - 10), false, "checksum"},
        {"text", "hello, not a sound", false, "not a WAV or Ogg"},
        {"empty", "", false, "not a WAV or Ogg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto info = ReadSoundFileInfo(c.bytes, error);
        EXPECT_EQ(info.has_value(), c.readable) << error;
        if (!c.readable) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
}

TEST(SoundFile, KnowsTheFormatAndLength) {
    std::string error;
    const auto wav = ReadSoundFileInfo(Wav(4000), error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->format, SoundFileInfo::Format::Wav);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->sampleRate, 8000);
    // 4000 samples at 8000 Hz divide exactly.
    EXPECT_DOUBLE_EQ(wav->seconds, 0.5);
    const auto ogg = ReadSoundFileInfo(kOgg, error);
    ASSERT_TRUE(ogg) << error;
    EXPECT_EQ(ogg->format, SoundFileInfo::Format::OggVorbis);
    EXPECT_EQ(ogg->sampleRate, 8000);
    // The tolerance of 0.01 s is 80 samples at this rate.
    EXPECT_NEAR(ogg->seconds, 0.25, 0.01);
}

}  // namespace
}  // namespace engine
