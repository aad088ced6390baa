// Analytics events: parameters in the order first set, the wire map built
// once, and the helpers that copy and count parameters.
#include "state/analytics/AnalyticsEvent.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/json/Json.h"
#include "foundation/util/Exceptions.h"
#include "state/analytics/AnalyticsProduct.h"
#include "state/analytics/AnalyticsSuite.h"

namespace {

using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonValue;
using P = AnalyticsEventParameter;

// Takes the event by non-const reference because eventParams() stores its result on the first
// read. Calling this helper therefore freezes the wire map of the event under test.
std::string Wire(AnalyticsEvent& event) {
    return Json::Serialize(JsonValue(event.eventParams()));
}

TEST(AnalyticsEventTest, TheWireMapKeepsTheFirstSetOrderAndSpellsBooleansTrueAndFalse) {
    AnalyticsEvent event(AnalyticsEventName::boardExit);
    event.AddParam(P::boardType, "Farm");
    event.AddParam(P::hintAppeared, true);
    event.AddParam(P::hintFollowed, false);
    event.AddParam(P::itemsGenerated, 12);
    // 2 to the power of 40 is 1099511627776, too large for 32 bits, so a narrowing anywhere on the
    // way to the text would show.
    event.AddParam(P::timeSinceJoin, std::int64_t{1} << 40);
    // 0.25 has an exact binary form, so the expected text does not depend on rounding.
    event.AddParam(P::levelProgress, 0.25f);
    // UNDEFINED is treated as an ordinary key, and a null value is written out rather than
    // dropped.
    event.AddParam(P::UNDEFINED, nullptr);
    event.AddParam(P::boardType, "Orchard");  // replaced in its place
    EXPECT_EQ(Wire(event),
              R"({"boardType":"Orchard","hintAppeared":"True","hintFollowed":"False","itemsGenerated":12,)"
              R"("timeSinceJoin":1099511627776,"levelProgress":0.25,"UNDEFINED":null})");
}

TEST(AnalyticsEventTest, NothingSetAfterTheFirstReadReachesTheWire) {
    AnalyticsEvent event(AnalyticsEventName::levelUp);
    event.AddParam(P::xpLevel, 4);
    // This first call builds and keeps the map; the two AddParam calls below change only the
    // parameter list.
    EXPECT_EQ(Wire(event), R"({"xpLevel":4})");
    event.AddParam(P::xpLevel, 5);
    event.AddParam(P::balanceXP, 90);
    EXPECT_EQ(Wire(event), R"({"xpLevel":4})");
    // The list already holds 5 while the wire still says 4, which shows that the two are separate.
    EXPECT_EQ(*event.GetParam(P::xpLevel), AnalyticsValue(5));
}

// The outer keys appear in the order of the calls on the product. Each currency or item in an
// array sits in its own single-key object, while the real currency is a plain object.
TEST(AnalyticsEventTest, NestedProductMapsTravelAsObjectsAndArrays) {
    AnalyticsProduct product;
    product.SetRealCurrency("EUR", 199)
        .AddVirtualCurrency("coins", "soft", 250)
        .AddItem("Crate", "booster", 2);
    AnalyticsEvent event(AnalyticsEventName::energyPurchased);
    event.AddParam(P::productsReceived, product.AsDictionary());
    EXPECT_EQ(
        Wire(event),
        R"({"productsReceived":{"realCurrency":{"realCurrencyType":"EUR","realCurrencyAmount":199},)"
        R"("virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyName":"coins","virtualCurrencyType":"soft",)"
        R"("virtualCurrencyAmount":250}}],"items":[{"item":{"itemName":"Crate","itemType":"booster","itemAmount":2}}]}})");
}

// The source covers the three cases that the helpers tell apart: a key with a value, a key set to
// null (orderName) and keys it lacks, such as areaName and taskName.
TEST(AnalyticsEventTest, CountingAndCopyingParameters) {
    AnalyticsEvent source(AnalyticsEventName::boardExit);
    source.AddParam(P::mergeCounts, 3);
    source.AddParam(P::orderName, nullptr);
    source.AddParam(P::boardType, "Farm");

    AnalyticsEvent target(AnalyticsEventName::boardExit);
    target.IncrementParam(P::itemsStashed, 2);  // missing: the increment itself
    EXPECT_EQ(*target.GetParam(P::itemsStashed), AnalyticsValue(2));
    target.IncrementParamFrom(P::itemsStashed, source);  // the source lacks it: unchanged
    // The first call starts from 0 and stores 3, the second adds 3 again and stores 6.
    target.IncrementParamFrom(P::mergeCounts, source);
    target.IncrementParamFrom(P::mergeCounts, source);
    EXPECT_EQ(*target.GetParam(P::mergeCounts), AnalyticsValue(6));

    target.CopyParamFrom(P::areaName, source);  // missing: set to null
    ASSERT_TRUE(target.ContainsParam(P::areaName));
    EXPECT_TRUE(target.GetParam(P::areaName)->IsNull());
    // Of the next three calls only the last copies anything: orderName is null in the source and
    // taskName is missing there, so neither key may appear in the target.
    target.CopyNullCheckedParamFrom(P::orderName, source);
    target.CopyNullCheckedParamFrom(P::taskName, source);
    target.CopyNullCheckedParamFrom(P::boardType, source);
    EXPECT_FALSE(target.ContainsParam(P::orderName));
    EXPECT_FALSE(target.ContainsParam(P::taskName));
    EXPECT_EQ(*target.GetParam(P::boardType), AnalyticsValue("Farm"));

    EXPECT_THROW(target.IncrementParam(P::boardType, 1), Halvorn::InvalidCastException);
    // The number 5 would fit in 32 bits, but the stored type decides, not the size, so a 64-bit
    // value is refused as well.
    target.AddParam(P::timeSinceJoin, std::int64_t{5});
    EXPECT_THROW(target.IncrementParam(P::timeSinceJoin, 1), Halvorn::InvalidCastException);
}

// The source is given a suite so that the null suite of the copy proves something; without it the
// last check would hold even if the suite were copied.
TEST(AnalyticsEventTest, TheRenamingCopyTakesTheParametersButNotTheSuite) {
    AnalyticsEvent original(AnalyticsEventName::levelUp);
    original.AddParam(P::xpLevel, 9);
    AnalyticsSuite suite({}, "1.0.0");
    original.analyticsSuite(&suite);
    AnalyticsEvent renamed(original, AnalyticsEventName::xpClaimed);
    EXPECT_EQ(renamed.eventName, AnalyticsEventName::xpClaimed);
    EXPECT_EQ(Wire(renamed), R"({"xpLevel":9})");
    EXPECT_EQ(renamed.analyticsSuite(), nullptr);
}

TEST(AnalyticsEventTest, WireSpellingsAtThePinnedPositions) {
    EXPECT_EQ(engine::EnumMemberName(AnalyticsEventName::newPlayer), "newPlayer");
    EXPECT_EQ(engine::EnumMemberName(AnalyticsEventName::timedEventEndRewardCollected),
              "timedEventEndRewardCollected");
    EXPECT_EQ(engine::EnumMemberName(P::operatingSystem), "operatingSystem");
    // Counting starts with clientVersion at 0. A member inserted ahead of operatingSystem would
    // shift it from 78 and change what values stored in balance data refer to.
    EXPECT_EQ(static_cast<int>(P::operatingSystem), 78);
    EXPECT_EQ(engine::EnumMemberName(P::UNDEFINED), "UNDEFINED");
}

TEST(AnalyticsProductTest, EmptyNamesAndTypesAreRefusedWithTheGamesMessages) {
    // Each case makes one call that must throw. The virtual currency case without a name leaves
    // the type empty too, which pins that the name is checked first.
    struct {
        const char* name;
        std::function<void(AnalyticsProduct&)> call;
        const char* message;
    } cases[] = {
        {"real currency without type", [](AnalyticsProduct& p) { p.SetRealCurrency("", 1); },
         "Type cannot be null or empty"},
        {"virtual currency without name", [](AnalyticsProduct& p) { p.AddVirtualCurrency("", "", 1); },
         "Name cannot be null or empty"},
        {"virtual currency without type", [](AnalyticsProduct& p) { p.AddVirtualCurrency("coins", "", 1); },
         "Type cannot be null or empty"},
        {"item without name", [](AnalyticsProduct& p) { p.AddItem("", "booster", 1); },
         "Name cannot be null or empty"},
        {"item without type", [](AnalyticsProduct& p) { p.AddItem("Crate", "", 1); },
         "Type cannot be null or empty"},
        {"a second real currency",
         [](AnalyticsProduct& p) { p.SetRealCurrency("EUR", 1).SetRealCurrency("USD", 1); },
         "An item with the same key has already been added. Key: realCurrency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh product for each case keeps a real currency set by one from affecting the next.
        AnalyticsProduct product;
        try {
            c.call(product);
            // Reached only when the call returns normally. An exception that is not an
            // ArgumentException is not caught here and fails the test through the framework.
            ADD_FAILURE() << "no exception";
        } catch (const Halvorn::ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
