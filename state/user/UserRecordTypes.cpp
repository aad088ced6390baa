/*
 * Fills the reflection registry with the player's save record, tying each stored field name to its
 * member, once the item, reward and login types have been registered by their own functions.
 */
#include "state/user/UserRecordTypes.h"

#include "engine/reflection/Reflect.h"
#include "state/accounts/LoginNodes.h"
#include "state/items/ItemRecordTypes.h"
#include "state/meta_api/RewardNodes.h"
#include "state/user/LocalUserNode.h"

void RegisterUserRecordTypes() {
    // C++ runs a static initializer once and makes concurrent first callers wait for it, so later
    // calls register nothing again.
    static const bool registered = [] {
        RegisterItemRecordTypes();
        RegisterRewardRecordTypes();
        RegisterLoginNodes();
        // The names are plain text, so renaming a member leaves its registered name as it was.
        engine::Reflect<LocalUserNode>("LocalUserNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("analyticsId", &LocalUserNode::analyticsId)
            .Field("gameCenterId", &LocalUserNode::gameCenterId)
            .Field("debugTimeOffset", &LocalUserNode::debugTimeOffset)
            .Field("gameVersion", &LocalUserNode::gameVersion)
            .Field("googleId", &LocalUserNode::googleId)
            .Field("facebookId", &LocalUserNode::facebookId)
            .Field("appleSignInId", &LocalUserNode::appleSignInId)
            .Field("friendCode", &LocalUserNode::friendCode)
            .Field("items", &LocalUserNode::items)
            .Field("secret", &LocalUserNode::secret)
            .Field("userId", &LocalUserNode::userId);
        return true;
    }();
    (void)registered;
}
