/*
 * Describes the service answers to reflection so that the node serializer can write them and build
 * them again from JSON. Each class is registered with its base and the fields it adds itself;
 * inherited ones, such as `error`, come through the base. The whole set is registered once, on the
 * first call.
 */
#include "state/results/ServerResultNode.h"

#include "engine/reflection/Reflect.h"
#include "state/user/UserRecordTypes.h"

void RegisterResultRecordTypes() {
    static const bool registered = [] {
        // The save records go first, because UserResultNode carries a LocalUserNode.
        RegisterUserRecordTypes();
        // This string is the `_t` value in the JSON, including the part after the comma. It has to
        // match to the letter, or an answer no longer finds its class.
        engine::Reflect<ServerResultNode>("ServerResultNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("balanceVersion", &ServerResultNode::balanceVersion)
            .Field("error", &ServerResultNode::error)
            .Field("errorDetail", &ServerResultNode::errorDetail);
        engine::Reflect<UserResultNode>("UserResultNode, GameLogic")
            .Base<ServerResultNode>()
            .Field("isSandbox", &UserResultNode::isSandbox)
            .Field("serverTime", &UserResultNode::serverTime)
            .Field("sessionToken", &UserResultNode::sessionToken)
            .Field("userNode", &UserResultNode::userNode);
        // Being an item, a profile can also sit in the item list of a save, besides its place in a
        // SocialNode.
        engine::Reflect<PlayerProfileItemNode>("PlayerProfileItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("name", &PlayerProfileItemNode::name)
            .Field("portraitId", &PlayerProfileItemNode::portraitId)
            .Field("matchCount", &PlayerProfileItemNode::matchCount)
            .Field("matchesSinceSeenPickup", &PlayerProfileItemNode::matchesSinceSeenPickup);
        // Based on INode directly: it is an entry within an answer, so it carries no error or
        // balance version.
        engine::Reflect<SocialNode>("SocialNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("analyticsId", &SocialNode::analyticsId)
            .Field("playerProfile", &SocialNode::playerProfile)
            .Field("userId", &SocialNode::userId)
            .Field("data", &SocialNode::data);
        engine::Reflect<SocialsResultNode>("SocialsResultNode, GameLogic")
            .Base<ServerResultNode>()
            .Field("socials", &SocialsResultNode::socials);
        engine::Reflect<SwitchAccountResultNode>("SwitchAccountResultNode, GameLogic")
            .Base<ServerResultNode>()
            .Field("analyticsId", &SwitchAccountResultNode::analyticsId)
            .Field("sessionToken", &SwitchAccountResultNode::sessionToken);
        engine::Reflect<OtherAccountResultNode>("OtherAccountResultNode, GameLogic")
            .Base<ServerResultNode>()
            .Field("other", &OtherAccountResultNode::other)
            .Field("userId", &OtherAccountResultNode::userId)
            .Field("name", &OtherAccountResultNode::name)
            .Field("coins", &OtherAccountResultNode::coins)
            .Field("cash", &OtherAccountResultNode::cash)
            .Field("updateTime", &OtherAccountResultNode::updateTime);
        return true;
    }();
    (void)registered;
}
