// The economy's balance data in the built-in bundle and the content rules that guard it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentRegistration.h"
#include "foundation/assets/content/ContentCheck.h"
#include "foundation/assets/testing/TempBundle.h"

namespace {

namespace Content = Halvorn::AssetManagement::Content;

TEST(EconomyContent, TheContentCheckRefusesAnEventWithoutMilestonesAndALevelItemWithoutRows) {
    RegisterGameClasses();
    Halvorn::AssetManagement::testing::TempBundle bundle;
    std::string links;
    const auto add = [&](int id, const std::string& address, const std::string& typeName,
                         const std::string& body) {
        bundle.AddAsset(address, "{\"_t\":\"" + typeName + "\",\"id\":" + std::to_string(id) + body + "}");
        links += std::string(links.empty() ? "" : ",") + "{\"Id\":" + std::to_string(id) + ",\"Path\":\"" +
                 address + "\",\"typeName\":\"" + typeName + "\"}";
    };
    add(80001, "BalanceData/Events/Empty", "TimedEventItemDescription", ",\"duration\":60,\"milestones\":[]");
    add(80002, "BalanceData/Events/OneStep", "TimedEventItemDescription",
        ",\"duration\":60,\"milestones\":[{\"tokenCount\":5}]");
    add(10014, "BalanceData/Items/Level", "PlayerLevelItemDescription", ",\"levels\":[]");
    bundle.AddAsset("BalanceData/DescriptionLinker",
                    "{\"_t\":\"Halvorn.Descriptions.AssetDescriptionLinker\",\"links\":[" + links + "]}");
    bundle.WriteCatalog();

    std::vector<std::string> problems;
    for (const auto& problem : Content::ContentCheck::Run(bundle.root()))
        if (problem.address.rfind("BalanceData/Localization/", 0) != 0)  // this bundle has no texts
            problems.push_back(problem.address + ": " + problem.message);
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "BalanceData/Events/Empty: the timed event 80001 has no milestones",
                            "BalanceData/Items/Level: the player level item 10014 has no level rows",
                        }));
}

}  // namespace
