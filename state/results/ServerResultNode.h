#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "foundation/serialization/INode.h"
#include "state/items/ItemNode.h"
#include "state/user/LocalUserNode.h"

// Answers of the user, account and web services. They are records, so a server's JSON answer
// decodes through the node serializer; the offline services fill them in code. A field a service
// does not fill stays null, false or 0.

// Base of every answer: `error` is null or empty on success, else the error text.
class ServerResultNode : public Halvorn::Serialization::INode {
  public:
    // The server's balance-data version, 0 when not given.
    int balanceVersion = 0;
    std::optional<std::string> error;
    std::optional<std::string> errorDetail;
};

// Answer of get-or-create-user: the save root to build the live player from.
class UserResultNode : public ServerResultNode {
  public:
    bool isSandbox = false;
    std::int64_t serverTime = 0;
    std::optional<std::string> sessionToken;
    std::shared_ptr<LocalUserNode> userNode;
};

// The displayed profile of another player.
class PlayerProfileItemNode : public ItemNode {
  public:
    std::optional<std::string> name;
    int portraitId = 0;
    int matchCount = 0;
    int matchesSinceSeenPickup = 0;
};

// Another player, by user id and analytics id, with the profile shown for them.
class SocialNode : public Halvorn::Serialization::INode {
  public:
    std::optional<std::string> analyticsId;
    std::shared_ptr<PlayerProfileItemNode> playerProfile;
    std::optional<std::string> userId;
    std::optional<std::string> data;
};

// Answer of the social queries (profiles by user id or friend code).
class SocialsResultNode : public ServerResultNode {
  public:
    std::vector<std::shared_ptr<SocialNode>> socials;
};

// Answer of an account switch: the analytics id and session token of the selected account.
class SwitchAccountResultNode : public ServerResultNode {
  public:
    std::optional<std::string> analyticsId;
    std::optional<std::string> sessionToken;
};

// Answer of whether a platform login is tied to another account; its `userId` decides.
class OtherAccountResultNode : public ServerResultNode {
  public:
    bool other = false;
    std::optional<std::string> userId;
    std::optional<std::string> name;
    int coins = 0;
    int cash = 0;
    engine::DateTime updateTime;
};

// Registers the answer records with reflection (with the save root they carry). Harmless to call
// more than once.
void RegisterResultRecordTypes();
