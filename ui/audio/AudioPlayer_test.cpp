// Audio players on the silent backend: categories switched off and on, the
// looping exception, fades and their callbacks, stopping every player.
#include "ui/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/io/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "foundation/data/testing/TaskTesting.h"
#include "ui/audio/AudioFadeManager.h"
#include "ui/audio/AudioSourceDescription.h"

namespace {

using Category = engine::AudioFileType;

// One loaded scene with a manual clock, an empty preference store and a fresh
// silent backend; everything goes again when it is destroyed.
struct AudioWorld {
    AudioWorld() {
        // The store is pointed at the empty folder and reloaded first, then the cached flags are
        // dropped, so the next GetPref reads this world's store and not flags left by an earlier
        // test.
        engine::DataFolder::SetPath(folder.Path());
        engine::PlayerPrefs::Reload();
        AudioPlayer::ResetPrefsCache();
        auto silent = std::make_unique<engine::SilentAudioBackend>();
        // SetCurrent takes over the backend; the raw pointer is kept for playCount and VoiceCount
        // and is valid until the destructor clears the backend.
        backend = silent.get();
        engine::AudioBackend::SetCurrent(std::move(silent));
        engine::SceneManager::RegisterScene("Audio",
                                            [](engine::Scene&) { engine::GameObject::Create("Speaker"); });
        engine::SceneManager::LoadScene("Audio");
        speaker = engine::SceneManager::GetActiveScene()->GetRootGameObjects().front();
    }
    ~AudioWorld() {
        // The runtime goes first, then the scene while its backend is still current, so that
        // players stopping in OnDestroy have a backend to reach. The cache and the store are reset
        // last, so a later test does not see flags set here.
        runtime.reset();
        engine::SceneManager::Reset();
        engine::SceneManager::UnregisterScene("Audio");
        engine::AudioBackend::SetCurrent(nullptr);
        AudioPlayer::ResetPrefsCache();
        engine::DataFolder::SetPath({});
        engine::PlayerPrefs::Reload();
    }
    void Frame(double seconds) { runtime->Step(seconds); }

    // As the first member it is destroyed last, after the destructor has pointed the data folder
    // away from it.
    DataTesting::TemporaryFolder folder;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    engine::SilentAudioBackend* backend = nullptr;
    engine::GameObject* speaker = nullptr;
    std::shared_ptr<engine::AudioClip> music = std::make_shared<engine::AudioClip>("music", "music.ogg", 30);
    std::shared_ptr<engine::AudioClip> pop = std::make_shared<engine::AudioClip>("pop", "pop.wav", 0.5f);
    // Volume factor 0 to 1 over one second.
    engine::AnimationCurve fadeInOverOneSecond = engine::AnimationCurve::Linear(0, 0, 1, 1);
};

// A null player or source counts as not playing, so EXPECT_FALSE(Playing(p)) by itself does not
// prove that a player exists.
bool Playing(const AudioPlayer* player) {
    return player && player->audioSource() && player->audioSource()->isPlaying();
}

TEST(AudioPlayerTest, CategoriesLoopsFadesAndStopping) {
    struct Case {
        const char* name;
        std::function<void(AudioWorld&)> run;
    } cases[] = {
        {"a one-shot clip on an inactive object creates no player",
         [](AudioWorld& w) {
             w.speaker->SetActive(false);
             EXPECT_EQ(AudioPlayer::Play(w.speaker, w.pop, Category::WAV, nullptr, false, 1), nullptr);
             EXPECT_TRUE(w.speaker->GetComponents<AudioPlayer>().empty());
             EXPECT_EQ(w.backend->playCount(), 0);
         }},
        {"a one-shot clip in a category that is off creates no player",
         [](AudioWorld& w) {
             // Nothing plays yet, so this just stores the flag; Play2D then fails on GetPref
             // although the default object is active.
             AudioPlayer::SetPref(Category::WAV, false);
             EXPECT_EQ(AudioPlayer::Play2D(w.pop, Category::WAV, false, 1), nullptr);
             EXPECT_TRUE(AudioPlayer::players().empty());
             EXPECT_EQ(w.backend->playCount(), 0);
         }},
        {"a looping clip in a category that is off gets a silent player that starts with its fade-in when "
         "the category is switched on",
         [](AudioWorld& w) {
             AudioPlayer::SetPref(Category::MPEG, false);
             // Looping passes CanPlay despite the flag; the player's own Play stores clip, volume
             // and fade, sets the source to 0 and does not start it.
             AudioPlayer* player =
                 AudioPlayer::Play2D(w.music, Category::MPEG, true, 0.8f, w.fadeInOverOneSecond);
             ASSERT_NE(player, nullptr);
             EXPECT_EQ(player->gameObject()->name(), "DefaultAudioSource");
             EXPECT_FALSE(Playing(player));
             // This half second must not count towards the fade: it begins in StartPlay, so the
             // volume is 0 after switching on and 0.8 * 0.5 = 0.4 one half-second frame later, not
             // 0.8.
             w.Frame(0.5);
             EXPECT_FALSE(Playing(player));
             AudioPlayer::SetPref(Category::MPEG, true);
             EXPECT_TRUE(Playing(player));
             EXPECT_EQ(w.backend->playCount(), 1) << "started once, from the beginning";
             EXPECT_EQ(player->audioSource()->volume(), 0.0f);
             w.Frame(0.5);
             EXPECT_NEAR(player->audioSource()->volume(), 0.4f, 1e-4f) << "half the fade of a 0.8 volume";
             w.Frame(0.5);
             EXPECT_NEAR(player->audioSource()->volume(), 0.8f, 1e-4f);
         }},
        {"switching a category off silences its players at once; on restarts only the looping ones",
         [](AudioWorld& w) {
             // The first player is sounding and the second one loops, so neither is free and the
             // default object ends up with three players.
             AudioPlayer* once = AudioPlayer::Play2D(w.pop, Category::WAV, false, 1);
             AudioPlayer* looping = AudioPlayer::Play2D(w.music, Category::WAV, true, 1);
             AudioPlayer* other = AudioPlayer::Play2D(w.music, Category::OGGVORBIS, true, 1);
             ASSERT_TRUE(Playing(once) && Playing(looping) && Playing(other));
             EXPECT_NE(once, looping) << "a busy player is not reused";
             // OnSetPref stops both WAV sources but leaves their loop flags as they were, and the
             // loop flag is what picks out looping for the restart below.
             AudioPlayer::SetPref(Category::WAV, false);
             EXPECT_FALSE(Playing(once));
             EXPECT_FALSE(Playing(looping));
             EXPECT_TRUE(Playing(other)) << "another category is left alone";
             AudioPlayer::SetPref(Category::WAV, true);
             EXPECT_FALSE(Playing(once));
             EXPECT_TRUE(Playing(looping));
         }},
        {"a looping player enabled again plays only while its category is on",
         [](AudioWorld& w) {
             AudioPlayer* player = AudioPlayer::Play(w.speaker, w.music, Category::XM, nullptr, true, 1);
             AudioPlayer::SetPref(Category::XM, false);
             // Switching the object off and on runs OnEnable, which asks GetPref before it plays;
             // playOnAwake is false, so the source has no start of its own.
             w.speaker->SetActive(false);
             w.speaker->SetActive(true);
             EXPECT_FALSE(Playing(player)) << "its source does not start by itself";
             AudioPlayer::SetPref(Category::XM, true);
             w.speaker->SetActive(false);
             w.speaker->SetActive(true);
             EXPECT_TRUE(Playing(player));
         }},
        {"a second fade on a source drops the first one, whose callback never runs",
         [](AudioWorld& w) {
             AudioPlayer* player = AudioPlayer::Play2D(w.music, Category::OGGVORBIS, true, 1);
             int first = 0;
             int second = 0;
             player->StartFade(engine::AnimationCurve::Linear(0, 1, 1, 0), [&] { ++first; });
             player->StartFade(engine::AnimationCurve::Linear(0, 1, 0.5f, 0), [&] { ++second; });
             // Four frames of 0.4 s make 1.6 s, past the end of both curves (1 s and 0.5 s), so a
             // surviving first fade would have run its callback.
             for (int i = 0; i < 4; ++i) w.Frame(0.4);
             EXPECT_EQ(first, 0);
             EXPECT_EQ(second, 1);
             EXPECT_EQ(AudioFadeManager::instance()->fadeCount(), 0u);
         }},
        {"a fade whose last key is at 0 ends on its first frame",
         [](AudioWorld& w) {
             AudioPlayer* player = AudioPlayer::Play2D(w.music, Category::OGGVORBIS, true, 0.5f);
             int ended = 0;
             // One key at time 0 with value 0.6: the first frame is already past it, and the
             // volume becomes 0.5 * 0.6 = 0.3.
             player->StartFade(engine::AnimationCurve({{0, 0.6f, 0, 0}}), [&] { ++ended; });
             w.Frame(0.02);
             EXPECT_EQ(ended, 1);
             EXPECT_NEAR(player->audioSource()->volume(), 0.3f, 1e-5f);
             w.Frame(0.02);
             EXPECT_EQ(ended, 1) << "and is gone";
         }},
        {"a fade-out stops the player at its end; without keys it stops at once",
         [](AudioWorld& w) {
             AudioPlayer* fading = AudioPlayer::Play2D(w.music, Category::OGGVORBIS, true, 1);
             AudioPlayer* cut = AudioPlayer::Play2D(w.music, Category::OGGVORBIS, true, 1);
             fading->Stop(engine::AnimationCurve::Linear(0, 1, 1, 0));
             // An empty curve begins no fade, so StartFade runs the callback at once and the
             // player is stopped before this call returns.
             cut->Stop(engine::AnimationCurve());
             EXPECT_TRUE(cut->IsFree());
             w.Frame(0.5);
             EXPECT_TRUE(Playing(fading));
             EXPECT_NEAR(fading->audioSource()->volume(), 0.5f, 1e-4f);
             w.Frame(0.6);
             EXPECT_FALSE(Playing(fading));
             EXPECT_TRUE(fading->IsFree()) << "stopped and no longer looping";
         }},
        {"a new clip on a player ends the fade-out of the old one",
         [](AudioWorld& w) {
             AudioPlayer* player = AudioPlayer::Play2D(w.music, Category::OGGVORBIS, true, 1);
             player->Stop(engine::AnimationCurve::Linear(0, 1, 1, 0));
             // This form takes the given player without asking whether it is free; its Play
             // removes the fade, so the pending callback is dropped as well.
             AudioPlayer::Play(*player, w.pop, Category::OGGVORBIS, nullptr, false, 0.7f);
             // 1.5 s lies beyond the end of the old one-second fade-out, which would have left the
             // volume at 0 and the source stopped.
             w.Frame(1.5);
             EXPECT_TRUE(Playing(player));
             EXPECT_NEAR(player->audioSource()->volume(), 0.7f, 1e-5f);
         }},
        {"a source destroyed during a fade drops the fade without its callback",
         [](AudioWorld& w) {
             AudioPlayer* player = AudioPlayer::Play2D(w.music, Category::OGGVORBIS, true, 1);
             int ended = 0;
             player->StartFade(engine::AnimationCurve::Linear(0, 1, 1, 0), [&] { ++ended; });
             // Destroying just the source leaves the player alive with a null audioSource(); the
             // manager has to notice by itself, since the player's OnDestroy, which would remove
             // the fade, does not run.
             engine::DestroyImmediate(player->audioSource());
             w.Frame(2);
             EXPECT_EQ(ended, 0);
             EXPECT_EQ(AudioFadeManager::instance()->fadeCount(), 0u);
         }},
        {"StopAll stops every player",
         [](AudioWorld& w) {
             engine::GameObject* other = engine::GameObject::Create("Other");
             AudioPlayer::Play(other, w.music, Category::MPEG, nullptr, true, 1);
             AudioPlayer::Play(w.speaker, w.music, Category::WAV, nullptr, true, 1);
             AudioPlayer::Play2D(w.pop, Category::WAV, false, 1);
             // Three objects hold one player each: Other, Speaker and DefaultAudioSource.
             ASSERT_EQ(AudioPlayer::players().size(), 3u);
             AudioPlayer::StopAll();
             for (AudioPlayer* player : AudioPlayer::players()) {
                 EXPECT_FALSE(Playing(player));
                 EXPECT_TRUE(player->IsFree());
             }
             EXPECT_EQ(w.backend->VoiceCount(), 0u);
         }},
        {"a description sets the source's positioning and keeps it from starting by itself",
         [](AudioWorld& w) {
             AudioSourceDescription description;
             description.spatialBlend = 1;
             AudioPlayer* player = AudioPlayer::Play(w.speaker, w.pop, Category::WAV, &description, false, 1);
             ASSERT_NE(player, nullptr);
             EXPECT_EQ(player->audioSource()->spatialBlend, 1.0f);
             EXPECT_EQ(player->audioSource()->minDistance, 10.0f);
             EXPECT_EQ(player->audioSource()->maxDistance, 80.0f);
             EXPECT_EQ(player->audioSource()->rolloffMode, engine::AudioRolloffMode::Linear);
             EXPECT_FALSE(player->audioSource()->playOnAwake);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps flags, players and fades from leaking into the next. An
        // ASSERT that fails inside a case returns from its lambda alone, so the later cases still
        // run.
        AudioWorld world;
        c.run(world);
    }
}

TEST(AudioPlayerTest, CategoryFlagsAreIntPreferencesKeyedByMemberNameAndAnAbsentKeyIsOn) {
    AudioWorld world;
    struct {
        Category category;
        const char* key;
    } keys[] = {{Category::UNKNOWN, "UNKNOWN"},
                {Category::MPEG, "MPEG"},
                {Category::OGGVORBIS, "OGGVORBIS"},
                {Category::WAV, "WAV"},
                {Category::AUDIOQUEUE, "AUDIOQUEUE"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        EXPECT_EQ(AudioPlayer::PrefKey(k.category), k.key);
        // The first call fills the whole cache with GetInt and its default of 1; a read that wrote
        // the default back would fail the HasKey check.
        EXPECT_TRUE(AudioPlayer::GetPref(k.category)) << "never stored";
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(k.key)) << "reading stores nothing";
    }
    AudioPlayer::SetPref(Category::WAV, false);
    // The default of -1 tells a stored 0 from a key that is absent.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WAV", -1), 0);
    AudioPlayer::SetPref(Category::WAV, true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("WAV", -1), 1);

    struct {
        int stored;
        bool on;
    } values[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& v : values) {
        SCOPED_TRACE(v.stored);
        // The value is written past SetPref, so the cache has to be dropped for it to be read;
        // just 1 counts as on, and 2 and -1 read as off.
        engine::PlayerPrefs::SetInt("XM", v.stored);
        AudioPlayer::ResetPrefsCache();
        EXPECT_EQ(AudioPlayer::GetPref(Category::XM), v.on);
    }
    // The last row left the cached XM flag off (-1); the stored 1 does not change that without a
    // reset.
    engine::PlayerPrefs::SetInt("XM", 1);
    EXPECT_FALSE(AudioPlayer::GetPref(Category::XM)) << "the cache holds until it is reset";
}

}  // namespace
