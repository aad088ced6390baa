// A clip played through an audio player reaches the sound device: SDL's
// dummy audio driver takes the mixed samples, so no sound card is needed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/testing/MixerMeter.h"
#include "engine/audio/testing/WavFile.h"
#include "engine/scene/SceneManager.h"
#include "ui/audio/AudioPlayer.h"

namespace {

TEST(AudioPlayerMixerTest, AClipPlayedThroughAPlayerIsMixedToTheDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = std::make_unique<engine::MixerAudioBackend>();
    std::string error;
    ASSERT_TRUE(mixer->Open(8, error)) << "the dummy audio driver opens without a sound card: " << error;
    // SetCurrent takes the ownership; this raw pointer stays usable until the backend is replaced
    // at the end of the test.
    engine::MixerAudioBackend* device = mixer.get();
    engine::AudioBackend::SetCurrent(std::move(mixer));
    const auto tone = engine::testing::WriteWav("player_tone", 1.0f, 440, 0.5f);
    const auto silence = engine::testing::WriteWav("player_silence", 1.0f);
    engine::SceneManager::RegisterScene("Sound", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Sound");
    // Flags cached by an earlier test in the same process would otherwise decide whether the WAV
    // category plays.
    AudioPlayer::ResetPrefsCache();

    // Silence is mixed too, but it is not heard: the meter stays where it was.
    const std::uint64_t before = device->audibleFramesMixed();
    AudioPlayer* quiet = AudioPlayer::Play2D(std::make_shared<engine::AudioClip>("silence", silence.string()),
                                             engine::AudioFileType::WAV, false, 1);
    ASSERT_TRUE(quiet && quiet->audioSource()->isPlaying());
    // Mixing goes on in real time, so the test has to wait; 150 ms lies well inside the one-second
    // clip, so the source is still feeding silence to the device.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(device->audibleFramesMixed(), before);

    // While the silent clip still plays, its player is not free and this call adds a second one to
    // the default object.
    AudioPlayer* player = AudioPlayer::Play2D(std::make_shared<engine::AudioClip>("tone", tone.string()),
                                              engine::AudioFileType::WAV, false, 1);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->audioSource()->isPlaying());
    EXPECT_TRUE(engine::testing::WaitForAudibleFrames(*device, before))
        << "the tone reached the mixed output";

    // The scene is reset while the mixer is still current, so players being destroyed can still
    // stop their sources on it; the files are deleted last, when the backend is gone.
    engine::SceneManager::Reset();
    engine::SceneManager::UnregisterScene("Sound");
    engine::AudioBackend::SetCurrent(nullptr);
    std::filesystem::remove(tone);
    std::filesystem::remove(silence);
}

}  // namespace
