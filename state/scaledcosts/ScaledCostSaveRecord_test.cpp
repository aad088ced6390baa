// A scaled cost's uses and window written to the save file through the real node serializer and
// read back into the live model, as the next start reads them.
#include <gtest/gtest.h>

#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/appointments/AppointmentTypes.h"
#include "state/costs/testing/CostFixture.h"
#include "state/scaledcosts/ScaledCostItem.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"
#include "state/scaledcosts/ScaledCostItemNode.h"
#include "state/scaledcosts/testing/CashScale.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "state/user/UserRecordTypes.h"

namespace {

using engine::DateTime;

TEST(ScaledCostSaveRecordTest, UsesAndWindowSurviveTheSaveFile) {
    RegisterUserRecordTypes();
    RegisterAppointmentNodeTypes();
    CostFixture fixture;
    ScaledCostItemDescription* oil = &AddCashScale(fixture.descriptions, {{0, 10}, {1, 20}}, 86400);

    TwinModelHarness twin(fixture.descriptions);
    fixture.Give(twin, *fixture.promoCash, 100);
    const DateTime opened(2026, 6, 1, 8, 30, 15, 250, engine::DateTimeKind::Utc);
    ResourceCostList taken;
    ASSERT_TRUE(oil->TryDeduct(twin.live(), opened, taken));
    ASSERT_TRUE(oil->TryDeduct(twin.save(), opened, twin.uidPool()));

    const auto serializer = Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    const std::string text = serializer->Serialize(&twin.save());
    EXPECT_NE(text.find("\"_t\":\"ScaledCostItemNode, GameLogic\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"_t\":\"AppointmentNode, GameLogic\""), std::string::npos) << text;
    std::unique_ptr<LocalUserNode> back = serializer->Deserialize<LocalUserNode>(text);
    ASSERT_TRUE(back);
    auto node = LocalUserNodeExtensions::FindItem<ScaledCostItemNode>(*back, 10002);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->currentUses, 1);
    ASSERT_TRUE(node->appointment);
    EXPECT_EQ(node->appointment->duration, 86400000);

    LocalUser loaded(&fixture.descriptions, nullptr, nullptr);
    loaded.FromNode(*back);
    auto item = loaded.FindItem<ScaledCostItem>(10002);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->currentUses, 1);
    EXPECT_EQ(item->appointment->startTime, opened);
    EXPECT_EQ(item->appointment->startTime.Kind(), engine::DateTimeKind::Utc);
    // The window closes a day after the first purchase on the same UTC clock, whatever the zone.
    EXPECT_EQ(oil->GetCurrentCost(loaded, opened.AddSeconds(86399))->GetCount(&loaded), 20);
    EXPECT_EQ(oil->GetCurrentCost(loaded, opened.AddSeconds(86400))->GetCount(&loaded), 10);
}

}  // namespace
