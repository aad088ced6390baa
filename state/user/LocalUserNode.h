#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/serialization/INode.h"
#include "state/items/ItemNode.h"

// Root record of the player's save file: the identities and every item record. It is changed in
// place by the save-side half of every command (LocalUserNodeExtensions) and written out whole.
// Absent strings stay absent in the file.
class LocalUserNode : public Halvorn::Serialization::INode {
  public:
    // A new offline profile holds "OfflineUserId"; when absent, the live model uses userId.
    std::optional<std::string> analyticsId;
    std::optional<std::string> gameCenterId;
    // Seconds added to the game clock (debug only).
    float debugTimeOffset = 0.0f;
    std::optional<std::string> gameVersion;
    std::optional<std::string> googleId;
    // Reserved: nothing reads or writes it.
    std::optional<std::string> facebookId;
    std::optional<std::string> appleSignInId;
    std::optional<std::string> friendCode;
    // Every item record, in order of insertion. Absent reads as no items.
    std::vector<std::shared_ptr<ItemNode>> items;
    std::optional<std::string> secret;
    std::optional<std::string> userId;
};
