/*
 * Turns a Game Center token into a login record and describes both login records to reflection, so
 * that the node serializer can fill their fields by name. Reading a token registers the records
 * first, so callers need no set-up call of their own.
 */
#include "state/accounts/LoginNodes.h"

#include <exception>

#include "engine/reflection/Reflect.h"
#include "foundation/serialization/INodeSerializer.h"

// Gives null both when the serializer returns no node and when it throws a std::exception, so a
// caller has one failure to check for.
std::shared_ptr<GameCenterLoginNode> GameCenterLoginNode::FromToken(
    Halvorn::Serialization::INodeSerializer<std::string>& nodeSerializer, const std::string& token) {
    // Stays outside the try block, so a failing registration reaches the caller instead of passing
    // for a bad token.
    RegisterLoginNodes();
    try {
        std::unique_ptr<GameCenterLoginNode> node = nodeSerializer.Deserialize<GameCenterLoginNode>(token);
        return node ? std::shared_ptr<GameCenterLoginNode>(std::move(node)) : nullptr;
    } catch (const std::exception&) {
        // Not a record of this class (malformed text, or a tag naming another class).
        return nullptr;
    }
}

void RegisterLoginNodes() {
    // The initialiser of a function-local static runs once even when threads race here; if it
    // throws, the next call runs it again.
    static const bool registered = [] {
        // The shared node types go first, because both records below name INode as their base.
        Halvorn::Serialization::RegisterNodeTypes();
        engine::Reflect<GooglePlayLoginNode>("GooglePlayLoginNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("authCode", &GooglePlayLoginNode::authCode)
            .Field("googleId", &GooglePlayLoginNode::googleId);
        engine::Reflect<GameCenterLoginNode>("GameCenterLoginNode, GameLogic")
            .Base<Halvorn::Serialization::INode>()
            .Field("appleId", &GameCenterLoginNode::appleId)
            .Field("publicKeyUrl", &GameCenterLoginNode::publicKeyUrl)
            .Field("salt", &GameCenterLoginNode::salt)
            .Field("signature", &GameCenterLoginNode::signature)
            .Field("timestamp", &GameCenterLoginNode::timestamp);
        return true;
    }();
    (void)registered;
}
