/*
 * Checks where the content address comes from and which addresses are accepted. The first test
 * walks up the order of precedence in one body, leaving each weaker source in place so that the
 * stronger one has to win. The second runs a table through Check. The first changes the process
 * environment and the stored setting, and unsets both before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/Files.h"
#include "foundation/bundles/ContentSettings.h"
#include "foundation/bundles/testing/DataFolderFixture.h"

namespace Halvorn::AssetManagement {
namespace {

TEST(ContentSettings, TheCommandLineThenTheEnvironmentThenTheSettingsFileNameTheAddress) {
    testing::DataFolderFixture data;
    ::unsetenv(ContentSettings::kEnvironmentVariable);
    EXPECT_EQ(ContentSettings::ContentUrl(), std::nullopt);  // the built-in bundle
    // The blank after the slash has to be trimmed first, or the slash would not be the last
    // character and would stay.
    ASSERT_TRUE(engine::Files::ReplaceAtomically(
                    engine::DataFolder::File("settings"),
                    "# content\nanalytics_api_key = x\ncontent_url = https://cdn.example.org/ostrel/ \n")
                    .Ok());
    EXPECT_EQ(ContentSettings::ContentUrl(), "https://cdn.example.org/ostrel");
    ::setenv(ContentSettings::kEnvironmentVariable, "http://127.0.0.1:8123", 1);
    EXPECT_EQ(ContentSettings::ContentUrl(), "http://127.0.0.1:8123");
    ContentSettings::SetContentUrl("/srv/content/");
    EXPECT_EQ(ContentSettings::ContentUrl(), "/srv/content");
    ContentSettings::SetContentUrl(std::nullopt);
    // An address that breaks the rules is not used.
    ::setenv(ContentSettings::kEnvironmentVariable, "http://cdn.example.org", 1);
    // The settings file still holds a valid address, yet a refused environment value does not fall
    // back to it.
    EXPECT_EQ(ContentSettings::ContentUrl(), std::nullopt);
    ::unsetenv(ContentSettings::kEnvironmentVariable);
}

TEST(ContentSettings, AddressRules) {
    struct {
        const char* url;
        bool ok;
    } cases[] = {{"https://cdn.example.org/ostrel", true},
                 {"http://127.0.0.1:8123", true},
                 {"/srv/content", true},
                 {"http://cdn.example.org", false},
                 {"relative/folder", false},
                 {"", false},
                 {"file:///srv/content", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ContentSettings::Check(c.url).empty(), c.ok);
    }
}

}  // namespace
}  // namespace Halvorn::AssetManagement
