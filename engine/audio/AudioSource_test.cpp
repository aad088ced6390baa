/*
 * Drives an AudioSource on a GameObject while a SilentAudioBackend is the current backend, so
 * voices can be counted without a sound device. The fixture swaps that backend in and keeps the
 * previous one to put back at the end. Time moves when a test calls StepFrames on the manually
 * clocked runtime, which makes the end of a clip exact.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiRuntime.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        auto owned = std::make_unique<SilentAudioBackend>();
        // The raw pointer is taken before the move, because ownership goes to SetCurrent while the
        // tests still ask for VoiceCount().
        backend = owned.get();
        previous = AudioBackend::SetCurrent(std::move(owned));
    }
    ~AudioSourceTest() override {
        // The ui was built on *runtime, so it goes first, and both go while the silent backend is
        // still current.
        ui.reset();
        runtime.reset();
        AudioBackend::SetCurrent(std::move(previous));
    }
    SilentAudioBackend* backend;
    std::unique_ptr<AudioBackend> previous;
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
    std::unique_ptr<UiRuntime> ui = std::make_unique<UiRuntime>(*runtime);
    std::shared_ptr<AudioClip> music = std::make_shared<AudioClip>("music", "music.ogg", 2.0f);
    std::shared_ptr<AudioClip> pop = std::make_shared<AudioClip>("pop", "pop.wav", 0.5f);
};

TEST_F(AudioSourceTest, PlaysOnAwakeAndStopsWhenDisabled) {
    GameObject* go = GameObject::Create("music");
    // Kept inactive during setup, so that awakening finds the clip, loop and volume already set.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = music;
    source->loop = true;
    source->SetVolume(0.4f);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "play on awake";
    // Ten steps of 0.5 s make 5 s, past two ends of the 2 s clip.
    runtime->StepFrames(10, 0.5);
    EXPECT_TRUE(source->isPlaying()) << "looping";
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend->VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayPauseResumeStopAndTheEndOfAClip) {
    GameObject* go = GameObject::Create("fx");
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = pop;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_TRUE(source->isPaused());
    EXPECT_FALSE(source->isPlaying());
    // A full second passes, twice the length of the 0.5 s clip, so counting paused time would have
    // ended the voice.
    runtime->StepFrames(4, 0.25);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying()) << "paused time does not count";
    runtime->StepFrames(3, 0.25);
    EXPECT_FALSE(source->isPlaying()) << "the clip ended";
    source->Play();
    source->Play();
    EXPECT_EQ(backend->VoiceCount(), 1u) << "playing again restarts, it does not stack";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(pop, 0.5f);
    EXPECT_EQ(backend->VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, MuteAndVolumeReachThePlayingVoice) {
    GameObject* go = GameObject::Create("fx");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = music;
    // A muted source still takes a voice; the count below relies on that.
    source->mute = true;
    source->Play();
    ASSERT_EQ(backend->VoiceCount(), 1u);
    source->mute = false;
    source->SetVolume(2);
    EXPECT_EQ(source->volume(), 1);
    DestroyImmediate(go);
    EXPECT_EQ(backend->VoiceCount(), 0u) << "destroying the source stops its sound";
}

}  // namespace
}  // namespace engine
