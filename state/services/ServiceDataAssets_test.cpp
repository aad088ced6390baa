/*
 * Checks that name lists can be read from JSON through the registry and joined into a full name.
 * The registration has to run before the reader is looked up by its type name. The reader then
 * fills a description, or returns false and leaves a reason in the error text.
 */
#include "state/services/ServiceDataAssets.h"

#include <gtest/gtest.h>

#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/json/Json.h"
#include "state/services/RandomNamesDescription.h"

namespace {

using Halvorn::AssetManagement::DataAssetRegistry;

TEST(ServiceDataAssetsTest, RandomNamesReadFromBalanceData) {
    RegisterServiceDataAssets();
    const auto* names = DataAssetRegistry::Find("RandomNamesDescription");
    ASSERT_NE(names, nullptr);
    struct {
        const char* text;
        bool reads;
        std::size_t firstNames;
        // A row that gives no id expects 0, which is what an absent id leaves behind.
        int id = 0;
    } cases[] = {
        {R"({"id":10093,"firstNames":["Ada","Bram"],"lastNames":["Fenn"]})", true, 2, 10093},
        {R"({"firstNames":["Ada","Bram"],"lastNames":["Fenn"]})", true, 2},
        {R"({"firstNames":"Ada"})", false, 0},
        {R"({"lastNames":[1]})", false, 0},
        {R"({"id":"BotNames"})", false, 0},
        {R"({})", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RandomNamesDescription description;
        std::string error;
        const auto json = Halvorn::MiniJSON::Json::Deserialize(c.text);
        ASSERT_TRUE(json.IsObject());
        EXPECT_EQ(names->Read(description, json.AsObject(), error), c.reads) << error;
        // The fields are compared only after a successful read; a refused one may stop partway, so
        // its contents are not relied on.
        if (c.reads) {
            EXPECT_EQ(description.firstNames.size(), c.firstNames);
            EXPECT_EQ(description.Id(), c.id);
        }
    }
}

TEST(ServiceDataAssetsTest, AFullNameIsAFirstAndALastName) {
    RandomNamesDescription names;
    // With one name in each list the random pick has a single outcome, so the exact text can be
    // compared.
    names.firstNames = {"Ada"};
    names.lastNames = {"Fenn"};
    EXPECT_EQ(names.GenerateRandomFullName(), "Ada Fenn");
}

}  // namespace
