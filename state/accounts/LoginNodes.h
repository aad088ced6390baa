#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/serialization/INode.h"
#include "state/accounts/ILoginNode.h"

namespace Halvorn::Serialization {
template <class TData>
class INodeSerializer;
}

// The Google Play Games sign-in: the server authorisation code of the
// sign-in (a one-time credential for the game's server, never logged) and the
// player's id.
class GooglePlayLoginNode : public Halvorn::Serialization::INode, public ILoginNode {
  public:
    GooglePlayLoginNode() = default;
    GooglePlayLoginNode(std::string authCode, std::string googleId)
        : authCode(std::move(authCode)), googleId(std::move(googleId)) {}

    std::string authCode;
    std::string googleId;

    SocialPlatform socialPlatform() const override { return SocialPlatform::GooglePlay; }
    std::string platformId() const override { return googleId; }
};

// The Game Center sign-in as the platform's authentication token gives it.
// The salt and the signature prove the sign-in to a server: never logged.
class GameCenterLoginNode : public Halvorn::Serialization::INode, public ILoginNode {
  public:
    std::string appleId;
    std::string publicKeyUrl;
    std::string salt;
    std::string signature;
    std::int64_t timestamp = 0;

    SocialPlatform socialPlatform() const override { return SocialPlatform::GameCenter; }
    std::string platformId() const override { return appleId; }

    // Reads the platform's token (a JSON text) into this class only, whatever
    // class a "_t" tag in it names; null when the text is no such record.
    static std::shared_ptr<GameCenterLoginNode> FromToken(
        Halvorn::Serialization::INodeSerializer<std::string>& nodeSerializer, const std::string& token);
};

// Registers both with reflection as save records; harmless to call twice.
void RegisterLoginNodes();
