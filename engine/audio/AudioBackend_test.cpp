/*
 * Checks the voice life cycle on two audio backends: the silent one, whose time moves only through
 * Update, and the mixer, which opens a real SDL device. Both must answer 0 for a sound that cannot
 * play.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/testing/WavFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(SilentAudioBackend, TracksPlayPauseStopAndEndOfClip) {
    SilentAudioBackend backend;
    auto clip = std::make_shared<AudioClip>("pop", "pop.wav", 0.5f);
    const auto voice = backend.Play(clip, false, 2.0f);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_EQ(backend.Find(voice)->volume, 1.0f) << "volume is clamped to 0..1";
    backend.Pause(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_TRUE(backend.IsPaused(voice));
    // One second would outlast the 0.5 s clip, so the voice survives only if pausing holds its
    // position.
    backend.Update(1.0f);
    EXPECT_TRUE(backend.IsPaused(voice)) << "a paused voice does not advance";
    backend.Resume(voice);
    // Playback stands at 0.4 s here, and the next 0.2 s takes it past the 0.5 s end.
    backend.Update(0.4f);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Update(0.2f);
    EXPECT_FALSE(backend.IsPlaying(voice)) << "the clip ended";
    // A finished voice is forgotten, yet asking whether its id is playing still works.
    EXPECT_EQ(backend.Find(voice), nullptr);
}

TEST(SilentAudioBackend, LoopingVoiceKeepsPlayingUntilStopped) {
    SilentAudioBackend backend;
    auto clip = std::make_shared<AudioClip>("music", "music.ogg", 1.0f);
    const auto voice = backend.Play(clip, true, 0.5f);
    // Three and a half passes of the 1 s clip wrap around to position 0.5.
    backend.Update(3.5f);
    ASSERT_TRUE(backend.IsPlaying(voice));
    EXPECT_NEAR(backend.Find(voice)->position, 0.5f, 1e-5f);
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_EQ(backend.Play(nullptr, false, 1), 0u);
}

TEST(MixerAudioBackend, PlaysPausesAndStopsOnTheDummyDevice) {
    // No sound card is needed: SDL's dummy audio driver takes the samples.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    MixerAudioBackend backend;
    std::string error;
    if (!backend.Open(8, error))
        GTEST_SKIP() << "no audio device: " << error;
    const auto path = testing::WriteWav("audio_test", 2.0f);
    // Made without a length, so the clip reports 0 until Play measures the file.
    auto clip = std::make_shared<AudioClip>("silence", path.string());
    // Looped so that the voice cannot run out during the checks below.
    const auto voice = backend.Play(clip, true, 0.5f);
    ASSERT_NE(voice, 0u);
    EXPECT_NEAR(clip->length(), 2.0f, 0.05f) << "the length is measured on first play";
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Pause(voice);
    EXPECT_TRUE(backend.IsPaused(voice));
    EXPECT_FALSE(backend.IsPlaying(voice));
    backend.Resume(voice);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    auto missing = std::make_shared<AudioClip>("missing", "/nonexistent/sound.wav");
    // Loading is meant to fail here, so the warning is captured and kept off the console.
    Log::SetConsoleEnabled(false);
    LogCapture log;
    EXPECT_EQ(backend.Play(missing, false, 1), 0u) << "a missing file does not play and does not crash";
    Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Cannot load sound"));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
