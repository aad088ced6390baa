/*
 * Checks the mask arithmetic, the colour choice, the stored preference and the written lines of
 * DebugUtils, reading the lines back through a log capture. The mask is static and outlives each
 * test, so the fixture saves it, starts every test from 0 and puts it back afterwards. Only the
 * preference test writes to the store, and it first moves the engine to a folder of its own.
 */
#include "foundation/debug/DebugUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <unistd.h>

#include <filesystem>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"

namespace {

class DebugUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Several tests log errors on purpose; with the console off they do not clutter the test
        // output, and the captures still see them.
        engine::Log::SetConsoleEnabled(false);
        // Must come before ClearChannels, or TearDown would put back 0 instead of the mask in
        // force before the test.
        saved = DebugUtils::Channels();
        DebugUtils::ClearChannels();
    }
    void TearDown() override {
        DebugUtils::SetChannels(saved);
        engine::Log::SetConsoleEnabled(true);
    }
    int saved = 0;
};

TEST_F(DebugUtilsTest, WithNoChannelsEveryChannelIsDisabled) {
    engine::LogCapture capture;
    // Server is 32 and the mask is 0, so 0 & 32 is not 32 and the line is dropped. The untagged
    // line has no channel to test and gets through.
    DebugUtils::Log("tagged", DebugChannel::Server);
    DebugUtils::Log("untagged");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].message, "untagged");
    EXPECT_FALSE(DebugUtils::IsChannelDisabled(std::nullopt));
}

TEST_F(DebugUtilsTest, AChannelIsEnabledOnlyWhenAllItsBitsAreSet) {
    // Mask 3 is Analytics (1) and Animation (2). The last case asks for 1 | 4 = 5; 3 & 5 is 1, so
    // having one of the two bits is not enough.
    DebugUtils::SetChannels(3);
    struct {
        std::string name;
        DebugChannel channel;
        bool disabled;
    } cases[] = {
        {"Analytics", DebugChannel::Analytics, false},
        {"Animation", DebugChannel::Animation, false},
        {"both", DebugChannel::Analytics | DebugChannel::Animation, false},
        {"Achievement", DebugChannel::Achievement, true},
        {"Analytics and Achievement", DebugChannel::Analytics | DebugChannel::Achievement, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DebugUtils::IsChannelDisabled(c.channel), c.disabled);
    }
}

// Each row sets the mask outright, so no row depends on the one before. Disabling the pair in 11
// leaves 8, which shows that bits outside the channel survive.
TEST_F(DebugUtilsTest, ToggleSetsOrClearsBits) {
    struct {
        std::string name;
        int mask;
        DebugChannel channel;
        int want;
    } cases[] = {
        {"enable one", 0, DebugChannel::Server, 32},
        {"disable one", 32 | 1, DebugChannel::Server, 1},
        // Mask 1 with Analytics|Animation: the pair is disabled, so both bits
        // are set; adding the value would have made 4 (Achievement).
        {"enable a pair that is half set", 1, DebugChannel::Analytics | DebugChannel::Animation, 3},
        {"disable a pair", 3 | 8, DebugChannel::Analytics | DebugChannel::Animation, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DebugUtils::SetChannels(c.mask);
        DebugUtils::ToggleChannel(c.channel);
        EXPECT_EQ(DebugUtils::Channels(), c.want);
    }
    DebugUtils::SetChannels(1);
    // Analytics is already set, so this tells a bitwise OR from a sum: 1 | 4097 is 4097, while 1 +
    // 4097 would be 4098, which is Animation and News.
    DebugUtils::AddChannel(DebugChannel::Analytics | DebugChannel::News);
    EXPECT_EQ(DebugUtils::Channels(), 1 | 4096);
}

// Seven colours serve fifteen channels, so they repeat every seven bits: Analytics (bit 0),
// Achievements (bit 7) and Presence (bit 14) share the first one.
TEST_F(DebugUtilsTest, ChannelColoursTakeTurns) {
    struct {
        DebugChannel channel;
        std::string want;
    } cases[] = {
        {DebugChannel::Analytics, "#FF8000"},    {DebugChannel::Animation, "#4682B4"},
        {DebugChannel::Achievement, "#8A008A"},  {DebugChannel::Notifications, "#228522"},
        {DebugChannel::Optimization, "#C0392B"}, {DebugChannel::Server, "#F4D03F"},
        {DebugChannel::Account, "#AED6F1"},      {DebugChannel::Achievements, "#FF8000"},
        {DebugChannel::Tutorials, "#4682B4"},    {DebugChannel::Messenger, "#AED6F1"},
        {DebugChannel::Presence, "#FF8000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.channel));
        EXPECT_EQ(DebugUtils::GetChannelColour(c.channel), c.want);
    }
}

TEST_F(DebugUtilsTest, TheMaskIsTheIntegerPreferenceDebugChannels) {
    // A data folder of the test's own, so no player's preferences are touched.
    const auto folder =
        std::filesystem::temp_directory_path() / ("ostrel-debug-channels-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run could hold a stored mask and
    // spoil the check for an absent one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::DataFolder::SetPath(folder);
    // Reloaded after the path change, so that values read from the previous folder do not stay in
    // use.
    engine::PlayerPrefs::Reload();

    // SetUp has already created the channel state, so the read on first use is over and the mask
    // has to be read again explicitly.
    DebugUtils::ReadChannels();
    EXPECT_EQ(DebugUtils::Channels(), 0);  // absent reads as 0
    DebugUtils::SetChannels(5);
    DebugUtils::WriteChannels();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DEBUG_CHANNELS"), 5);
    // Changes the preference behind DebugUtils, whose mask is still 5. Only a real read gives 3,
    // and with it Animation, since 5 & 2 is 0 but 3 & 2 is 2.
    engine::PlayerPrefs::SetInt("DEBUG_CHANNELS", 3);
    DebugUtils::ReadChannels();
    EXPECT_EQ(DebugUtils::Channels(), 3);
    EXPECT_FALSE(DebugUtils::IsChannelDisabled(DebugChannel::Animation));

    // The preferences are moved off the test's folder before it is deleted.
    engine::DataFolder::SetPath({});
    engine::PlayerPrefs::Reload();
    std::filesystem::remove_all(folder);
}

TEST_F(DebugUtilsTest, LinesAndAssertions) {
    engine::LogCapture capture;
    DebugUtils::LogFormat("{0} of {1}", {3, "five"});
    // 0.25 is exact in binary, so one decimal is a true tie; the expected 0.3 pins rounding away
    // from zero, where rounding to even would give 0.2.
    DebugUtils::LogWarningFormat("low {0:F1}", {0.25});
    DebugUtils::LogException(std::runtime_error("broken"));
    DebugUtils::AssertTrue(true, "not logged");
    DebugUtils::AssertTrue(false, "true failed");
    DebugUtils::AssertFalse(true, "false failed");
    DebugUtils::AssertNotNull(nullptr, "never logged");
    DebugUtils::AssertFail("failed");
    DebugUtils::AssertNotNullFormat(nullptr, "Missing {0} ({1}) at {2}", 12, "ItemDescription", "Items/12");
    // A live object that is neither a scene object nor a component: it passes the
    // missing-description check here and is named by its class further down.
    const engine::Object present;
    DebugUtils::AssertNotNullFormat(&present, "not logged {0}", 1, "", "");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "3 of five"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "low 0.3"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Exception, "std::runtime_error: broken"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "true failed"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "false failed"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "failed"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Missing 12 (ItemDescription) at Items/12"));
    EXPECT_FALSE(capture.Contains("not logged"));

    // Drops the lines above, so that the count and the indexes below cover only the two calls that
    // follow.
    capture.Clear();
    auto sceneObject = engine::GameObject::CreateDetached("Board");
    DebugUtils::Log(sceneObject.get(), "with a context");
    DebugUtils::LogErrorFormat(&present, "error {0}", {1});
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].context, "Board");
    EXPECT_EQ(capture.Entries()[1].context, "engine::Object");
    EXPECT_FALSE(capture.Contains("never logged"));
}

}  // namespace
