/*
 * Sends answer records through the default JSON node serializer. One test decodes a literal server
 * answer; the others write a record and read it back. Together they check that `_t` selects the
 * class, that nested records and inherited fields survive, and that an absent text stays distinct
 * from an empty one.
 */
#include "state/results/ServerResultNode.h"

#include <gtest/gtest.h>

#include "foundation/serialization/JsonNodeSerializer.h"

namespace {

class ServerResultNodeTest : public ::testing::Test {
  protected:
    // The serializer member is built before SetUp runs, so the types have to be known by its first
    // use, not by its creation.
    void SetUp() override { RegisterResultRecordTypes(); }

    std::shared_ptr<Halvorn::Serialization::Json::JsonNodeSerializer> serializer =
        Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
};

TEST_F(ServerResultNodeTest, AUserAnswerDecodesWithItsSaveRoot) {
    // Adjacent literals join into one text, so a type name split over two lines is still a single
    // `_t` value.
    const std::string answer =
        "{\"_t\":\"UserResultNode, "
        "GameLogic\",\"error\":\"\",\"isSandbox\":true,\"serverTime\":1767225600000,"
        "\"sessionToken\":\"s\",\"userNode\":{\"_t\":\"LocalUserNode, "
        "GameLogic\",\"userId\":\"u\",\"items\":["
        "{\"_t\":\"PlayerProfileItemNode, GameLogic\",\"id\":5,\"uid\":2,\"name\":\"Ada "
        "Reedley\",\"portraitId\":3}]}}";
    // Asked for as the base class; the concrete class comes from `_t`, and the cast below confirms
    // it.
    auto result = serializer->Deserialize<ServerResultNode>(answer);
    auto* user = dynamic_cast<UserResultNode*>(result.get());
    ASSERT_TRUE(user);
    EXPECT_EQ(user->error, std::optional<std::string>(""));
    EXPECT_FALSE(user->errorDetail.has_value());
    EXPECT_TRUE(user->isSandbox);
    EXPECT_EQ(user->serverTime, 1767225600000);
    ASSERT_TRUE(user->userNode);
    EXPECT_EQ(user->userNode->userId, "u");
    ASSERT_EQ(user->userNode->items.size(), 1u);
    // The list holds base pointers, so this cast shows that the item was built as a full profile.
    auto profile = std::dynamic_pointer_cast<PlayerProfileItemNode>(user->userNode->items[0]);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->name, "Ada Reedley");
    EXPECT_EQ(profile->portraitId, 3);
}

// Both forms mean success, but a round trip must not turn one into the other.
TEST_F(ServerResultNodeTest, AbsentAndEmptyErrorsStayApart) {
    SwitchAccountResultNode ok;
    ok.analyticsId = "a";
    SwitchAccountResultNode empty;
    empty.error = "";
    auto okBack = serializer->Deserialize<SwitchAccountResultNode>(serializer->Serialize(&ok));
    auto emptyBack = serializer->Deserialize<SwitchAccountResultNode>(serializer->Serialize(&empty));
    ASSERT_TRUE(okBack && emptyBack);
    EXPECT_FALSE(okBack->error.has_value());
    EXPECT_EQ(okBack->analyticsId, "a");
    EXPECT_EQ(emptyBack->error, std::optional<std::string>(""));
}

TEST_F(ServerResultNodeTest, SocialsAndOtherAccountsRoundTrip) {
    SocialsResultNode socials;
    auto social = std::make_shared<SocialNode>();
    social->userId = "bot-42";
    social->playerProfile = std::make_shared<PlayerProfileItemNode>();
    social->playerProfile->matchCount = 7;
    socials.socials = {social};
    auto back = serializer->Deserialize<SocialsResultNode>(serializer->Serialize(&socials));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->socials.size(), 1u);
    EXPECT_EQ(back->socials[0]->userId, "bot-42");
    // The 7 sits two records deep and returns only if both the list entry and its profile were
    // written.
    EXPECT_EQ(back->socials[0]->playerProfile->matchCount, 7);

    OtherAccountResultNode other;
    other.other = true;
    other.coins = 120;
    other.updateTime = engine::DateTime(2026, 12, 24, 18, 30);
    auto otherBack = serializer->Deserialize<OtherAccountResultNode>(serializer->Serialize(&other));
    ASSERT_TRUE(otherBack);
    EXPECT_TRUE(otherBack->other);
    EXPECT_EQ(otherBack->coins, 120);
    EXPECT_EQ(otherBack->updateTime, other.updateTime);
}

}  // namespace
