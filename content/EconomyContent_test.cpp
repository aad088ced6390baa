// The economy's balance data in the built-in bundle and the content rules that guard it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentRegistration.h"
#include "content/testing/CheckedBundle.h"

namespace {

// Compares the whole problem list, so an extra report fails too: event 80002, with a single
// milestone, must go unmentioned. The expected order is that of the two faulty entries as added.
TEST(EconomyContent, TheContentCheckRefusesAnEventWithoutMilestonesAndALevelItemWithoutRows) {
    content_testing::CheckedBundle bundle;
    // The last argument continues a JSON object, hence its leading comma.
    bundle.Add(80001, "BalanceData/Events/Empty", "TimedEventItemDescription",
               ",\"duration\":60,\"milestones\":[]");
    bundle.Add(80002, "BalanceData/Events/OneStep", "TimedEventItemDescription",
               ",\"duration\":60,\"milestones\":[{\"tokenCount\":5}]");
    bundle.Add(10014, "BalanceData/Items/Level", "PlayerLevelItemDescription", ",\"levels\":[]");

    const std::vector<std::string> problems = bundle.Problems();
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "BalanceData/Events/Empty: the timed event 80001 has no milestones",
                            "BalanceData/Items/Level: the player level item 10014 has no level rows",
                        }));
}

}  // namespace
