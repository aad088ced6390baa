// Player preferences: keys are the member names, defaults and the date form.
#include "foundation/prefs/Prefs.h"

#include <gtest/gtest.h>

#include "foundation/prefs/testing/PrefsFixture.h"

namespace {

using PrefsTesting::PrefsTest;

// Stored keys come from the member names, so renaming a member would orphan values already saved
// on a device, while inserting one would shift the numbers checked here.
TEST(PrefNameTest, FortySevenMembersKeyedByTheirNames) {
    EXPECT_EQ(engine::EnumMemberNames<PrefName>().size(), 47u);
    struct {
        PrefName pref;
        int value;
        const char* key;
    } cases[] = {
        {PrefName::ControlType, 0, "ControlType"},
        {PrefName::GameQuality, 6, "GameQuality"},
        {PrefName::SessionToken, 11, "SessionToken"},
        {PrefName::GooglePubSubAnalyticsEventQueue, 22, "GooglePubSubAnalyticsEventQueue"},
        {PrefName::TestBucket, 27, "TestBucket"},
        {PrefName::ShopOffer_LastTimedShopOffer, 41, "ShopOffer_LastTimedShopOffer"},
        {PrefName::GDPR_NEVER, 44, "GDPR_NEVER"},
        {PrefName::DisplayRttIndicator, 46, "DisplayRttIndicator"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(static_cast<int>(c.pref), c.value);
        EXPECT_EQ(PrefKey(c.pref), c.key);
    }
    // 47 is one past the last member, so it has no name to serve as a key.
    EXPECT_EQ(PrefKey(static_cast<PrefName>(47)), "");
}

TEST_F(PrefsTest, IsTreatsOnlyOneAsTrueWhileFirstLaunchTreatsAnythingButZeroAsTrue) {
    EXPECT_TRUE(Prefs::IsFirstLaunch()) << "absent";
    // With no key stored, the default becomes 1 or 0 and is then compared with 1, so Is hands the
    // default back.
    EXPECT_TRUE(Prefs::Is(PrefName::FirstLaunch, true));
    EXPECT_FALSE(Prefs::Is(PrefName::FirstLaunch, false));
    // A stored 2 separates the two readings: Is compares with 1 and gives false even with a
    // default of true, while IsFirstLaunch compares with 0 and gives true.
    store().SetInt("FirstLaunch", 2);
    EXPECT_FALSE(Prefs::Is(PrefName::FirstLaunch, true));
    EXPECT_TRUE(Prefs::IsFirstLaunch());
    Prefs::SetIsFirstLaunch(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().GetInt("FirstLaunch", -1), 0);
    EXPECT_FALSE(Prefs::IsFirstLaunch());
    Prefs::Set(PrefName::Sound, true);
    EXPECT_EQ(store().GetInt("Sound", -1), 1);
}

TEST_F(PrefsTest, DatesComeBackEqualWithTheirKind) {
    const engine::DateTime utc(2026, 3, 14, 15, 9, 26, 535, engine::DateTimeKind::Utc);
    Prefs::SetDateTime(PrefName::LastBackgroundTime, utc);
    // Reads the raw text from the store, so the saved format is pinned as well as the round trip.
    EXPECT_EQ(store().GetString("LastBackgroundTime"), std::to_string(utc.ToBinary()));
    const auto read = Prefs::GetDateTime(PrefName::LastBackgroundTime);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, utc);
    EXPECT_EQ(read->Kind(), engine::DateTimeKind::Utc);

    // The same instant as a local time goes through the same path, to show that the kind survives
    // for both values.
    const engine::DateTime local = utc.ToLocalTime();
    Prefs::SetDateTime(PrefName::InterstitialStartTime, local);
    const auto readLocal = Prefs::GetDateTime(PrefName::InterstitialStartTime);
    ASSERT_TRUE(readLocal.has_value());
    EXPECT_EQ(*readLocal, local);
    EXPECT_EQ(readLocal->Kind(), engine::DateTimeKind::Local);
}

TEST_F(PrefsTest, ADateKeyThatIsAbsentOrNotANumberReadsAsNoValue) {
    EXPECT_FALSE(Prefs::GetDateTime(PrefName::LastBackgroundTime).has_value());
    // Each text fails differently: "abc" has no leading digits, the empty text has nothing to
    // read, "12x" leaves the x unread after 12, and 9223372036854775808 is one above the largest
    // signed 64-bit value, so the parse reports it out of range.
    for (const char* text : {"abc", "", "12x", "9223372036854775808"}) {
        SCOPED_TRACE(text);
        store().SetString("LastBackgroundTime", text);
        EXPECT_FALSE(Prefs::GetDateTime(PrefName::LastBackgroundTime).has_value());
    }
}

TEST_F(PrefsTest, TheSessionTokenIsDeletedOnlyWhenPresent) {
    EXPECT_FALSE(Prefs::GetSessionToken().has_value());
    Prefs::TryDeleteSessionToken();
    // TryDeleteSessionToken checks for the key first and skips the delete, so the store is not
    // marked as changed.
    EXPECT_FALSE(store().Dirty()) << "nothing changed on a device without a token";
    Prefs::SetSessionToken("token");
    EXPECT_EQ(Prefs::GetSessionToken(), "token");
    Prefs::TryDeleteSessionToken();
    EXPECT_FALSE(store().HasKey("SessionToken"));
}

TEST_F(PrefsTest, StringsAndIntsWithTheirDefaults) {
    EXPECT_FALSE(Prefs::GetLastUserId().has_value());
    // Nothing is stored under LanguageCode, so the given default comes back; GetLastUserId passes
    // no default and therefore has no value.
    EXPECT_EQ(Prefs::GetString(PrefName::LanguageCode, "en"), "en");
    Prefs::SetLastUserId("OfflineUserId");
    EXPECT_EQ(Prefs::GetLastUserId(), "OfflineUserId");
    EXPECT_EQ(Prefs::GetNotificationChannels(), 0);
    Prefs::SetNotificationChannels(5);
    EXPECT_EQ(Prefs::GetNotificationChannels(), 5);
    EXPECT_FALSE(Prefs::GetInstallationId().has_value());
    Prefs::SetInstallationId("install");
    EXPECT_EQ(Prefs::GetInstallationId(), "install");
    Prefs::DeletePref(PrefName::InstallationId);
    EXPECT_FALSE(Prefs::HasKey(PrefName::InstallationId));
}

}  // namespace
