/*
 * Checks how BuildSettings resolves a value: an environment variable first, then the settings
 * file, then the default. Most tests call Read directly with a file in a temporary folder and a
 * map posing as the environment, so the machine's real variables do not matter. The test of the
 * run's own settings goes through the data folder, Reload and GameConstants instead; it changes
 * state shared by the process and clears it at the end.
 */
#include "shell/build/BuildSettings.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "foundation/data/testing/TaskTesting.h"
#include "shell/build/GameConstants.h"

namespace {

// Captures the map by value, so the function outlives the argument. An absent name gives nullopt
// and a present but empty value gives an empty string, a difference the override test relies on.
BuildSettings::Environment EnvironmentOf(std::map<std::string, std::string> values) {
    return [values](std::string_view variable) -> std::optional<std::string> {
        const auto found = values.find(std::string(variable));
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

class BuildSettingsTest : public ::testing::Test {
  protected:
    // Replaces the settings file, so a test can call it repeatedly with new text. A failed write
    // is recorded as a test failure, but the path is still returned.
    std::filesystem::path File(const std::string& text) {
        const auto path = folder.Path() / "settings";
        EXPECT_TRUE(engine::Files::ReplaceAtomically(path, text).Ok());
        return path;
    }
    DataTesting::TemporaryFolder folder;
};

TEST_F(BuildSettingsTest, NothingGivenLeavesEverySettingEmpty) {
    const BuildSettings settings = BuildSettings::Read(folder.Path() / "settings", EnvironmentOf({}));
    EXPECT_EQ(settings.analyticsEndpoint, "");
    EXPECT_EQ(settings.analyticsApiKey, "");
    EXPECT_EQ(settings.attributionAppToken, "");
    EXPECT_EQ(settings.webServiceUrl, "");
    EXPECT_EQ(settings.webServiceApiKey, "");
}

TEST_F(BuildSettingsTest, TheFileGivesValuesAndTheEnvironmentOverridesThem) {
    // Blanks around the name and value are optional: the token's two on each side are trimmed, and
    // the key line has none.
    const auto path = File(
        "# settings of this installation\n"
        "analytics_endpoint = https://collect.example.org/ostrel-bouncer/\n"
        "analytics_api_key=fileKey\n"
        "\n"
        "attribution_app_token =  abcdefghijkl  \n"
        "web_service_url = https://play.example.org/api/\n"
        "web_service_api_key = fileServiceKey\n");
    const BuildSettings fromFile = BuildSettings::Read(path, EnvironmentOf({}));
    EXPECT_EQ(fromFile.analyticsEndpoint, "https://collect.example.org/ostrel-bouncer/");
    EXPECT_EQ(fromFile.analyticsApiKey, "fileKey");
    EXPECT_EQ(fromFile.attributionAppToken, "abcdefghijkl");
    EXPECT_EQ(fromFile.webServiceUrl, "https://play.example.org/api/");
    EXPECT_EQ(fromFile.webServiceApiKey, "fileServiceKey");

    const BuildSettings overridden =
        BuildSettings::Read(path, EnvironmentOf({{"OSTREL_ANALYTICS_API_KEY", "envKey"},
                                                 {"OSTREL_ATTRIBUTION_APP_TOKEN", ""},
                                                 {"OSTREL_WEB_SERVICE_API_KEY", "envServiceKey"}}));
    EXPECT_EQ(overridden.analyticsApiKey, "envKey");
    EXPECT_EQ(overridden.webServiceApiKey, "envServiceKey");
    EXPECT_EQ(overridden.attributionAppToken, "abcdefghijkl") << "an empty variable does not override";
}

TEST_F(BuildSettingsTest, AnalyticsTimeoutsDefaultToTenAndThirtySecondsAndTakeWholeSeconds) {
    // A null entry means the variable is not set. For connect, 0 falls back to 10; for total, 3600
    // is accepted and 3601 falls back to 30. 2.5 is refused, not cut to 2.
    struct {
        const char* connect;
        const char* total;
        int wantConnect, wantTotal;
    } cases[] = {
        {nullptr, nullptr, 10, 30}, {"1", "1", 1, 1},       {"5", "3600", 5, 3600},
        {"0", "3601", 10, 30},      {"2.5", "ten", 10, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.connect ? c.connect : "-") + " " + (c.total ? c.total : "-"));
        std::map<std::string, std::string> environment;
        // A std::string cannot be made from a null pointer, so an unset case is left out of the
        // map.
        if (c.connect)
            environment["OSTREL_ANALYTICS_CONNECT_TIMEOUT"] = c.connect;
        if (c.total)
            environment["OSTREL_ANALYTICS_TIMEOUT"] = c.total;
        const BuildSettings settings =
            BuildSettings::Read(folder.Path() / "settings", EnvironmentOf(environment));
        EXPECT_EQ(settings.analyticsConnectTimeoutSeconds, c.wantConnect);
        EXPECT_EQ(settings.analyticsTimeoutSeconds, c.wantTotal);
    }
}

TEST_F(BuildSettingsTest, AMalformedLineIsReportedWithoutItsText) {
    engine::LogCapture log;
    const auto path = File("analytics_api_key secretWithoutEquals\n");
    const BuildSettings settings = BuildSettings::Read(path, EnvironmentOf({}));
    EXPECT_EQ(settings.analyticsApiKey, "");
    EXPECT_TRUE(log.Contains("Line 1"));
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.message.find("secretWithoutEquals"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(BuildSettingsTest, TheRunsSettingsComeFromTheDataFolderThroughTheBuildConstants) {
    // The environment wins over the file, so this variable would hide the file's value.
    if (BuildSettings::ProcessEnvironment("OSTREL_ANALYTICS_API_KEY"))
        GTEST_SKIP() << "the environment sets the key";
    File("analytics_api_key = fromDataFolder\n");
    engine::DataFolder::SetPath(folder.Path());
    // Current keeps what it read, so a new folder path takes effect only after Reload.
    BuildSettings::Reload();
    EXPECT_EQ(GameConstants::GOOGLE_PUBSUB_ANALYTICS_API_KEY(), "fromDataFolder");
    // Without this second pair, later tests in the process could still see fromDataFolder.
    engine::DataFolder::SetPath({});
    BuildSettings::Reload();
}

}  // namespace

namespace {

TEST_F(BuildSettingsTest, TheDebugMenuIsOnlyForTheLineDebugMenuOne) {
    // Turning the menu on takes an exact value: text that merely sounds like yes leaves it off.
    struct {
        std::string file;
        bool want;
    } cases[] = {{"", false},
                 {"debug_menu = 1\n", true},
                 {"debug_menu=true\n", true},
                 {"debug_menu = 0\n", false},
                 {"debug_menu = yes please\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(BuildSettings::Read(File(c.file), EnvironmentOf({})).debugMenu, c.want);
    }
}

}  // namespace
