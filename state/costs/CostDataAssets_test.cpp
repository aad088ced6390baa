/*
 * Checks that JSON text turns into the right rules objects: prices, costs, requirement groups and
 * analytics events. The fixture registers the item and rules classes first, because a tag resolves
 * only to a registered class. Most tests then read inline text, either as a whole asset through
 * ReadAsset or as an embedded value through the reader for its kind. The last two read files from
 * the content bundle, so a change to those files has to be matched here.
 */
#include "state/costs/CostDataAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/reflection/Reflect.h"
#include "foundation/assets/content/DataAssetReader.h"
#include "foundation/json/Json.h"
#include "state/analytics/AnalyticsComponentDescription.h"
#include "state/analytics/AnalyticsDataAssets.h"
#include "state/analytics/AnalyticsEventSettingsDescription.h"
#include "state/appointments/AppointmentCostDescription.h"
#include "state/context/RulesDataAssets.h"
#include "state/costs/CashCostDescription.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemDataAssets.h"
#include "state/requirements/ContextRequirements.h"
#include "state/requirements/HomeViewIsRequiredRequirement.h"
#include "state/requirements/ItemCountRequirement.h"
#include "state/requirements/RequirementDataAssets.h"
#include "state/requirements/RequirementGroup.h"
#include "state/requirements/TutorialCompletedRequirement.h"
#include "state/scaledcosts/ScaledCostDescription.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"

namespace {

using Halvorn::AssetManagement::AssetType;
using Halvorn::AssetManagement::Content::DataAssetReader;
using Halvorn::MiniJSON::Json;

class RulesDataAssetsTest : public ::testing::Test {
  protected:
    // Runs before each test in the same process, so it relies on the registrations being
    // repeatable.
    void SetUp() override {
        RegisterItemDataAssets();
        RegisterRulesDataAssets();
    }

    // Hands the asset over as an owned T. The error is overwritten by each call, so one string can
    // serve several reads in a test.
    template <class T>
    std::unique_ptr<T> ReadAsset(const std::string& text, std::string& error) {
        DataAssetReader::Result result = DataAssetReader::Read(text, "Test", AssetType::Of<T>());
        error = result.error;
        return std::unique_ptr<T>(dynamic_cast<T*>(result.asset.release()));
    }
};

TEST_F(RulesDataAssetsTest, TheSkipPriceReads) {
    std::string error;
    auto price = ReadAsset<AppointmentCostDescription>(
        R"({"_t": "AppointmentCostDescription", "id": 10001, "cashPerHour": 30.5, "skipWithAdThreshold": 120})",
        error);
    ASSERT_TRUE(price) << error;
    EXPECT_EQ(price->Id(), 10001);
    EXPECT_FLOAT_EQ(price->cashPerHour, 30.5f);
    EXPECT_EQ(price->skipWithAdThreshold, 120);
    // Fields left out of the text keep the values the class starts with: 20 for the hourly price
    // and -1 for the ad threshold.
    auto defaults =
        ReadAsset<AppointmentCostDescription>(R"({"_t": "AppointmentCostDescription", "id": 10001})", error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_FLOAT_EQ(defaults->cashPerHour, 20);
    EXPECT_EQ(defaults->skipWithAdThreshold, -1);
}

// The table is a step function over the number of uses: an entry applies from its "uses" value
// until the next entry takes over. The gap between 1 and 3 is deliberate input for that rule.
TEST_F(RulesDataAssetsTest, TheScaledCostItemReadsItsTableAndWindow) {
    std::string error;
    auto scaled = ReadAsset<ScaledCostItemDescription>(R"({
        "_t": "ScaledCostItemDescription", "id": 10002, "componentDescriptions": [],
        "scale": [
            {"uses": 0, "cost": {"_t": "ResourceCostDescription", "resourceItemDescription": 10031, "count": 150}},
            {"uses": 1, "cost": {"_t": "CashCostDescription", "count": 10}},
            {"uses": 3}
        ],
        "resetTimeFrame": {"duration": 86400}})",
                                                       error);
    ASSERT_TRUE(scaled) << error;
    ASSERT_EQ(scaled->scale.size(), 3u);
    auto* coins = dynamic_cast<const ResourceCostDescription*>(scaled->scale[0].cost.get());
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->count, 150);
    // The reference holds the bare id; no description database is set up in this test, so nothing
    // is resolved.
    EXPECT_EQ(coins->resourceItemDescription.id(), 10031);
    // Two uses have no entry of their own, so the entry for 1 still applies and the price is 10
    // cash.
    EXPECT_EQ(dynamic_cast<const CashCostDescription*>(scaled->GetCost(2))->count, 10);
    EXPECT_EQ(scaled->GetCost(3), nullptr);  // an entry without a cost is free
    EXPECT_EQ(scaled->resetTimeFrame.duration, 86400);
    // A scaled cost is an embedded object rather than an asset, so it goes through the registry.
    // The cast checks that the tag chose the right class; the id 10002 is not looked up.
    EXPECT_TRUE(std::dynamic_pointer_cast<ScaledCostDescription>(CostDescriptionRegistry::Read(
        Json::Deserialize(R"({"_t": "ScaledCostDescription", "description": 10002})").AsObject(), error)));
}

// Each row damages the input at a different level: the tag, a field inside a cost, the list
// itself, or the outer object. The expected text is a fragment that names the culprit, which
// leaves the rest of the wording free to change.
TEST_F(RulesDataAssetsTest, DamagedCostsAreRefusedWithAMessage) {
    struct Case {
        std::string name;
        std::string text;
        std::string wantError;
    } cases[] = {
        {"unknown kind", R"({"costs": [{"_t": "GoldBarCostDescription", "count": 1}]})",
         "GoldBarCostDescription"},
        {"no kind", R"({"costs": [{"count": 1}]})", "_t"},
        {"count of the wrong kind", R"({"costs": [{"_t": "CashCostDescription", "count": "ten"}]})", "count"},
        {"costs not a list", R"({"costs": 5})", "costs"},
        {"not an object", R"([1, 2])", "not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list and error for each row keep an earlier row's message from satisfying the
        // search below.
        CostsDescription costs;
        std::string error;
        const Halvorn::MiniJSON::JsonValue value = Json::Deserialize(c.text);
        EXPECT_FALSE(ReadCostsDescription(&value, costs, error));
        EXPECT_NE(error.find(c.wantError), std::string::npos) << error;
    }
    // The counterpart to the damaged rows: no value at all is a valid, empty list, so content may
    // leave out a cost list.
    CostsDescription none;
    std::string error;
    EXPECT_TRUE(ReadCostsDescription(nullptr, none, error));
    EXPECT_EQ(none.count(), 0);
}

// Enumerations may be written by name or by number, and this group mixes both: "Or" beside a
// nested type 0, and "GreaterThanOrEqualTo" beside a comparison of 4. The order of the list is
// kept, so the checks below address the requirements by index.
TEST_F(RulesDataAssetsTest, RequirementGroupsReadWithNamesOrValues) {
    const auto value = Json::Deserialize(R"({"type": "Or", "_requirements": [
        {"_t": "ItemCountRequirement", "itemDescription": 10031, "comparison": "GreaterThanOrEqualTo", "count": 10},
        {"_t": "ItemCountRequirement", "itemDescription": 10032, "comparison": 4, "count": 2},
        {"_t": "HomeViewIsRequiredRequirement", "isActive": true},
        {"_t": "TutorialCompletedRequirement", "tutorialDescription": 70001},
        {"_t": "RequirementGroup", "type": 0, "_requirements": []},
        {"_t": "OrderCompletedRequirement", "isComplete": false, "completedOrders": [50001, 50002]},
        {"_t": "BoardReadyRequirement", "boardDescription": 89999}]})");
    std::shared_ptr<RequirementGroup> group;
    std::string error;
    ASSERT_TRUE(ReadRequirementGroup(&value, group, error)) << error;
    ASSERT_TRUE(group);
    EXPECT_EQ(group->type, RequirementGroupType::Or);
    ASSERT_EQ(group->requirements().size(), 7u);
    auto* coins = dynamic_cast<const ItemCountRequirement*>(group->requirements()[0].get());
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->itemDescription.id(), 10031);
    EXPECT_EQ(coins->comparison, ComparisonType::GreaterThanOrEqualTo);
    // The number 4 in the text has to read as LessThan. Content may store such numbers, so
    // reordering the enumerators would silently change its meaning.
    EXPECT_EQ(dynamic_cast<const ItemCountRequirement*>(group->requirements()[1].get())->comparison,
              ComparisonType::LessThan);
    EXPECT_TRUE(dynamic_cast<const HomeViewIsRequiredRequirement*>(group->requirements()[2].get())->isActive);
    EXPECT_EQ(dynamic_cast<const TutorialCompletedRequirement*>(group->requirements()[3].get())
                  ->tutorialDescription.id(),
              70001);
    // The search is by class; the nested group, fifth in the list, is there to be found by it.
    EXPECT_TRUE(group->FindRequirement<RequirementGroup>());
    auto* orders = dynamic_cast<const OrderCompletedRequirement*>(group->requirements()[5].get());
    ASSERT_TRUE(orders);
    // False is written out in the text, and both order ids arrive in their written order, 50001
    // before 50002.
    EXPECT_FALSE(orders->isComplete);
    ASSERT_EQ(orders->completedOrders.size(), 2u);
    EXPECT_EQ(orders->completedOrders[1].id(), 50002);
    EXPECT_EQ(
        dynamic_cast<const BoardReadyRequirement*>(group->requirements()[6].get())->boardDescription.id(),
        89999);

    // An unknown enumeration name on the group, an unregistered requirement kind and an unknown
    // comparison inside a requirement all have to fail the whole read, not just skip the faulty
    // part.
    struct Case {
        std::string text;
        std::string wantError;
    } bad[] = {
        {R"({"type": "Xor"})", "Xor"},
        {R"({"_requirements": [{"_t": "WeatherRequirement"}]})", "WeatherRequirement"},
        {R"({"_requirements": [{"_t": "ItemCountRequirement", "comparison": "Bigger"}]})", "Bigger"},
    };
    // The error string is shared between these rows, but each expects a different word, so a
    // message left from the row before cannot pass for the next.
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        const auto badValue = Json::Deserialize(c.text);
        std::shared_ptr<RequirementGroup> badGroup;
        EXPECT_FALSE(ReadRequirementGroup(&badValue, badGroup, error));
        EXPECT_NE(error.find(c.wantError), std::string::npos) << error;
    }
}

// Analytics events are read three levels deep here: a component in an item, events in the
// component, and parameters in an event. The first event is given by name, the second by the
// number 11.
TEST_F(RulesDataAssetsTest, AnalyticsComponentsReadOnItems) {
    std::string error;
    auto item =
        ReadAsset<ItemDescription>(R"({"_t": "ItemDescription", "id": 10031, "componentDescriptions": [
        {"_t": "AnalyticsComponentDescription", "id": 10, "analyticsEvents": [
            {"name": "uiInteraction", "parameters": [{"parameter": "itemName", "value": "coins"},
                                                     {"parameter": "miscOption", "value": "notEnoughCoins"}]},
            {"name": 11, "isDisabled": true, "requirements": {"type": "And", "_requirements": []}}]}]})",
                                   error);
    ASSERT_TRUE(item) << error;
    const auto* analytics = item->FindComponentDescription<AnalyticsComponentDescription>();
    ASSERT_TRUE(analytics);
    auto event = analytics->GetAnalyticsEvent(AnalyticsEventName::uiInteraction);
    ASSERT_TRUE(event);
    ASSERT_EQ(event->parameters.size(), 2u);
    EXPECT_EQ(event->parameters[1]->parameter, AnalyticsEventParameter::miscOption);
    EXPECT_EQ(event->parameters[1]->value, "notEnoughCoins");
    // The number 11 reads as the error event. It is returned although it is disabled, so whoever
    // uses the lookup must test isDisabled as well.
    auto error11 = analytics->GetAnalyticsEvent(AnalyticsEventName::error);
    ASSERT_TRUE(error11);
    EXPECT_TRUE(error11->isDisabled);
    // A group with no requirements is still an object, distinct from an event that has no group.
    ASSERT_TRUE(error11->requirements);
    // An event the component does not list gives null, not a default event.
    EXPECT_EQ(analytics->GetAnalyticsEvent(AnalyticsEventName::levelUp), nullptr);
    // These four checks pin names and numbers together. An enumerator inserted in the middle would
    // shift the later ones, and content that refers to events by number would then mean something
    // else.
    EXPECT_EQ(engine::EnumName(AnalyticsEventName::uiInteraction), "uiInteraction");
    EXPECT_EQ(engine::EnumName(AnalyticsEventParameter::attrAdid), "attrAdid");
    EXPECT_EQ(static_cast<int>(AnalyticsEventParameter::attrAdid), 111);
    EXPECT_EQ(static_cast<int>(AnalyticsEventName::timedEventEndRewardCollected), 85);
}

// The path starts at the source directory fixed at build time, so the working directory does not
// matter. A file that cannot be opened yields empty text without an error here, so callers find
// out from the read that follows.
std::string ReadBundleFile(const std::string& path) {
    std::ifstream file(std::string(OSTREL_SOURCE_DIR) + "/content/bundle/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Compares the shipped price files with fixed numbers, so that an accidental edit of the balance
// data fails a test.
TEST_F(RulesDataAssetsTest, TheBuiltInPricesAreTheGameDesign) {
    std::string error;
    auto skip =
        ReadAsset<AppointmentCostDescription>(ReadBundleFile("BalanceData/Items/SkipPrice.json"), error);
    ASSERT_TRUE(skip) << error;
    EXPECT_EQ(skip->Id(), 10001);
    EXPECT_FLOAT_EQ(skip->cashPerHour, 20);
    EXPECT_EQ(skip->skipWithAdThreshold, -1);

    auto oil =
        ReadAsset<ScaledCostItemDescription>(ReadBundleFile("BalanceData/Items/OilRefillPrice.json"), error);
    ASSERT_TRUE(oil) << error;
    EXPECT_EQ(oil->Id(), 10002);
    EXPECT_EQ(oil->resetTimeFrame.duration, 86400);
    // The first refill of a day costs coins, then cash climbs 10, 20, 35, 35, 60.
    auto* first = dynamic_cast<const ResourceCostDescription*>(oil->GetCost(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->resourceItemDescription.id(), 10031);
    EXPECT_EQ(first->count, 150);
    // Indexed by uses - 1, because use 0 is the coin price checked above. The second 60 stands for
    // the sixth use and shows that the price stays level once the climb has ended.
    const int cash[] = {10, 20, 35, 35, 60, 60};
    for (int uses = 1; uses <= 6; ++uses) {
        SCOPED_TRACE(uses);
        auto* price = dynamic_cast<const CashCostDescription*>(oil->GetCost(uses));
        // A null here would mean that a use had become free or had changed to another kind of
        // cost, so the cast is checked before the count.
        ASSERT_TRUE(price);
        EXPECT_EQ(price->count, cash[uses - 1]);
    }
}

// The two events cover opposite cases: the first is disabled and has a parameter, the second is
// enabled and has a requirement group.
TEST_F(RulesDataAssetsTest, TheBuiltInAnalyticsSettingsRead) {
    std::string error;
    auto settings = ReadAsset<AnalyticsEventSettingsDescription>(
        ReadBundleFile("BalanceData/Analytics/AnalyticsSettings.json"), error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->Id(), 10092);
    ASSERT_EQ(settings->analyticsEvents.size(), 2u);
    const auto& claimed = *settings->analyticsEvents[0];
    EXPECT_EQ(claimed.name, AnalyticsEventName::resourceClaimed);
    EXPECT_TRUE(claimed.isDisabled);
    ASSERT_EQ(claimed.parameters.size(), 1u);
    EXPECT_EQ(claimed.parameters[0]->parameter, AnalyticsEventParameter::resourceCategory);
    // "None" is the literal text of the parameter, not a sign that a value is absent.
    EXPECT_EQ(claimed.parameters[0]->value, "None");
    const auto& step = *settings->analyticsEvents[1];
    EXPECT_EQ(step.name, AnalyticsEventName::tutorialStep);
    EXPECT_FALSE(step.isDisabled);
    // The group must be present before it is asked for its requirements; being empty, it lists no
    // condition.
    ASSERT_TRUE(step.requirements);
    EXPECT_TRUE(step.requirements->requirements().empty());
}

}  // namespace
