// The quality level's preferences: stored by member name, read with a default, applied and reported.
#include "shell/prefs/GameQualityPrefs.h"

#include <gtest/gtest.h>

#include "foundation/prefs/testing/PrefsFixture.h"

namespace {

using PrefsTesting::PrefsTest;

TEST_F(PrefsTest, AKeyIsTheMemberNameNotItsNumber) {
    GameQualityPrefs::SetGameQuality(GameQuality::High);
    // High is stored as the number 2 under the key "GameQuality". The fallback -1 would show that
    // the key is missing.
    EXPECT_EQ(store().GetInt("GameQuality", -1), 2);
    EXPECT_FALSE(store().HasKey("6"));
}

TEST_F(PrefsTest, GameQualityDefaultsToMediumForAbsentOrUnknownValues) {
    // Relies on the fixture starting without a stored quality.
    EXPECT_FALSE(GameQualityPrefs::HasSetGameQuality());
    EXPECT_EQ(GameQualityPrefs::GetGameQuality(), GameQuality::Medium);
    struct {
        int stored;
        GameQuality want;
    } cases[] = {
        {0, GameQuality::Low}, {2, GameQuality::High}, {7, GameQuality::Medium}, {-1, GameQuality::Medium}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written straight to the store, because numbers such as 7 and -1 are no quality level.
        // Those two read back as Medium, yet HasSetGameQuality stays true, as it looks only for
        // the key.
        store().SetInt("GameQuality", c.stored);
        EXPECT_TRUE(GameQualityPrefs::HasSetGameQuality());
        EXPECT_EQ(GameQualityPrefs::GetGameQuality(), c.want);
    }
}

TEST_F(PrefsTest, SettingTheQualityRunsTheInstalledRefresh) {
    int refreshed = 0;
    GameQualityPrefs::QualityRefresh() = [&refreshed] { ++refreshed; };
    GameQualityPrefs::SetGameQuality(GameQuality::Low);
    // The refresh is a static that outlives this test, while the lambda refers to the local
    // counter. Left installed, it would write to a dead variable when a later test sets the
    // quality.
    GameQualityPrefs::QualityRefresh() = nullptr;
    EXPECT_EQ(refreshed, 1);
    // With no refresh installed the level is still stored and the call is skipped, so the count
    // stays at 1.
    GameQualityPrefs::SetGameQuality(GameQuality::High);
    EXPECT_EQ(refreshed, 1);
}

TEST_F(PrefsTest, TheQualityGoesIntoAnalyticsEventsByName) {
    struct Event {
        std::string key;
        std::string value;
        void AddParam(const char* parameter, const std::string& text) {
            key = parameter;
            value = text;
        }
    } event;
    // Nothing is stored here, so the reported name is that of the default level.
    GameQualityPrefs::AddGameQualityAnalyticsParam(event, "graphics");
    EXPECT_EQ(event.key, "graphics");
    EXPECT_EQ(event.value, "Medium");
}

}  // namespace
