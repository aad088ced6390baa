// The game's one registration entry point: a profile holding every save record class, inside the
// user service's answer, goes through the real node serializer and back after nothing but
// RegisterGameClasses, and every other record class it registers reads back on its own.
#include "content/ContentRegistration.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/reflection/TypeRegistry.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/appointments/AppointmentNode.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/meta_api/AreaRecords.h"
#include "state/results/ServerResultNode.h"
#include "state/scaledcosts/ScaledCostItemNode.h"

namespace {

// Holds each class of the expected set at the end of the test except UserResultNode, which the
// test wraps around it. A class added here has to be added to that set too.
std::shared_ptr<LocalUserNode> ProfileWithEveryRecordClass() {
    auto profile = std::make_shared<LocalUserNode>();
    profile->userId = "OfflineUserId";
    auto coins = std::make_shared<ItemNode>();
    coins->id = 10031;
    coins->uid = 1;
    // Sits in the item's component list, one level deeper than the items, so nested records are
    // covered too.
    auto stack = std::make_shared<StackableComponentNode>();
    stack->id = 1;
    stack->count = 41;
    coins->components.push_back(stack);
    auto portrait = std::make_shared<PlayerProfileItemNode>();
    portrait->id = 10301;
    portrait->uid = 2;
    portrait->name = "Ada";
    auto scaled = std::make_shared<ScaledCostItemNode>();
    scaled->id = 10702;
    scaled->uid = 3;
    scaled->currentUses = 2;
    // Reached through a single field instead of a list, the other way one record holds another
    // here.
    scaled->appointment = std::make_shared<AppointmentNode>();
    // Too large for 32 bits, so a value narrowed while reading would change the second text.
    scaled->appointment->startTime = 1767225600000;
    scaled->appointment->duration = 3600000.0f;
    auto area = std::make_shared<AreaItemNode>();
    area->id = 50001;
    // Negative, unlike the other uids, so the sign has to survive as well.
    area->uid = -4;
    area->isComplete = false;
    auto site = std::make_shared<SiteNode>();
    site->id = 51001;
    site->isUnlocked = true;
    area->sites.push_back(site);
    profile->items = {coins, portrait, scaled, area};
    return profile;
}

TEST(ContentRegistrationTest, AProfileHoldingEveryRecordClassRoundTripsAfterTheOneEntryPoint) {
    RegisterGameClasses();
    const auto serializer = Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    UserResultNode answer;
    answer.userNode = ProfileWithEveryRecordClass();
    const std::string text = serializer->Serialize(&answer);

    std::unique_ptr<UserResultNode> back = serializer->Deserialize<UserResultNode>(text);
    ASSERT_TRUE(back) << text;
    ASSERT_TRUE(back->userNode);
    EXPECT_EQ(back->userNode->items.size(), 4u);
    // Comparing the texts covers every written field at once, with no list of fields to keep up to
    // date.
    EXPECT_EQ(serializer->Serialize(back.get()), text);

    // Every record class the entry point registers is either in the profile's text or reads back
    // on its own, so a record class added later cannot be left out of the registration unseen.
    std::set<std::string> inProfile;
    // The classes come from the registry and not from a list, so a newly registered one is tested
    // without an edit here.
    for (const engine::ClassInfo* info :
         engine::TypeRegistry::SubclassesOf(typeid(Halvorn::Serialization::INode))) {
        // Classes that cannot be created, such as abstract bases, have no instance to write.
        if (!info->CanCreate())
            continue;
        SCOPED_TRACE(info->Name());
        // The quote before the name matters: without it "ItemNode, GameLogic" would also be found
        // inside "PlayerProfileItemNode, GameLogic".
        if (text.find("\"_t\":\"" + info->Name() + "\"") != std::string::npos) {
            inProfile.insert(info->Name());
            continue;
        }
        const std::unique_ptr<engine::Object> fresh = info->Create();
        const auto* node = dynamic_cast<const Halvorn::Serialization::INode*>(fresh.get());
        ASSERT_NE(node, nullptr);
        const std::string alone = serializer->Serialize(node);
        // Read as the base type, so the concrete class can come only from the name in the text.
        const std::unique_ptr<Halvorn::Serialization::INode> read =
            serializer->Deserialize<Halvorn::Serialization::INode>(alone);
        ASSERT_TRUE(read) << alone;
        const Halvorn::Serialization::INode* readBack = read.get();
        // On a dereferenced pointer to a polymorphic type, typeid gives the run-time class, so a
        // record read back as some other node fails.
        EXPECT_EQ(typeid(*readBack), typeid(*node));
    }
    const std::set<std::string> profileClasses = {"UserResultNode, GameLogic",
                                                  "LocalUserNode, GameLogic",
                                                  "ItemNode, GameLogic",
                                                  "StackableComponentNode, GameLogic",
                                                  "PlayerProfileItemNode, GameLogic",
                                                  "ScaledCostItemNode, GameLogic",
                                                  "AppointmentNode, GameLogic",
                                                  "AreaItemNode, GameLogic",
                                                  "SiteNode, GameLogic"};
    // Compared as a whole set because a class that dropped out of the profile would otherwise pass
    // quietly through the check on its own above, without its place inside a profile being tested.
    EXPECT_EQ(inProfile, profileClasses);
}

}  // namespace
