// The bundle's sounds, loaded as the game loads them and played through audio
// players, reach the sound device (SDL's dummy driver takes the samples).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/testing/MixerMeter.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "foundation/assets/content/ContentPackage.h"
#include "ui/audio/AudioPlayer.h"

namespace {

using namespace Halvorn::AssetManagement;

// Covers one short effect that ends by itself and one looping track, so both file categories and
// both loop settings are played.
TEST(BundleSounds, AnEffectAndAMusicLoopPlayedThroughAudioPlayersAreMixedToTheDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Opened after the driver is chosen in the environment, since SDL picks its audio driver when
    // audio starts.
    auto mixer = std::make_unique<engine::MixerAudioBackend>();
    std::string error;
    ASSERT_TRUE(mixer->Open(8, error)) << error;
    // The move below leaves the unique_ptr empty, so this raw pointer is kept to read the frame
    // counter.
    engine::MixerAudioBackend* device = mixer.get();
    engine::AudioBackend::SetCurrent(std::move(mixer));
    engine::Log::SetConsoleEnabled(false);
    Content::ContentPackage package;
    ASSERT_TRUE(package.Initialize(OSTREL_BUNDLE_DIR));
    engine::SceneManager::RegisterScene("Sounds", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Sounds");
    AudioPlayer::ResetPrefsCache();

    struct {
        const char* address;
        engine::AudioFileType category;
        bool loop;
    } sounds[] = {
        {"Sounds/sfx_level_up", engine::AudioFileType::WAV, false},
        {"Sounds/music_home", engine::AudioFileType::OGGVORBIS, true},
    };
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.address);
        const auto handle = package.LoadAssetAsync(std::string("Assets/AssetBundles/") + sound.address,
                                                   AssetType::Of<engine::AudioClip>());
        // Null when the load fails or yields something other than a clip; the assert stops the
        // test in both cases.
        auto* clip = dynamic_cast<engine::AudioClip*>(handle.WaitForCompletion());
        ASSERT_NE(clip, nullptr);
        // A clip is a file name and a length: the player gets its own copy,
        // which outlives the handle.
        const auto shared = std::make_shared<engine::AudioClip>(*clip);
        // Taken before playback starts, so only frames mixed from here on can satisfy the wait.
        const std::uint64_t before = device->audibleFramesMixed();
        AudioPlayer* player = AudioPlayer::Play2D(shared, sound.category, sound.loop, 1);
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(engine::testing::WaitForAudibleFrames(*device, before));
        // The effect is stopped before the next pass so its tail cannot count as the music; the
        // loop would not end by itself.
        player->Stop();
        handle.Release();
    }
    // Scene, backend and log switch are process-wide, so they are put back for later tests.
    engine::SceneManager::Reset();
    engine::SceneManager::UnregisterScene("Sounds");
    engine::AudioBackend::SetCurrent(nullptr);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
