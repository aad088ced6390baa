#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/serialization/INode.h"
#include "state/items/ItemNode.h"

// Root record of the player's save file: the identities and every item record. It is changed in
// place by the save-side half of every command (LocalUserNodeExtensions) and written out whole.
// Absent strings stay absent in the file.
//
// A save does not copy the item records: its snapshot shares them with this record while the
// file worker writes them. So an item record is changed only through EditItem (the look-ups of
// LocalUserNodeExtensions that answer changeable records go through it), which first replaces a
// record a snapshot may still read with this record's own copy. The list itself (adding,
// removing, reordering records) may be changed freely: each snapshot has its own list.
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

    // What a save writes: a copy of the fields and of the item list whose item records are shared
    // with this record. From now on every record of the list counts as shared, until EditItem
    // makes it this record's own. A null item record fails with an InvalidOperationException,
    // as it could not be written.
    std::shared_ptr<const LocalUserNode> SaveSnapshot() const;
    // items[index], first replaced by a copy of its own when a snapshot taken since the record
    // was last made this record's own may still read it; answers the record to change.
    const std::shared_ptr<ItemNode>& EditItem(std::size_t index);

  private:
    // The number of snapshots taken: a record made this record's own since the last one may be
    // changed in place. Taking a snapshot changes no saved data, hence mutable.
    mutable std::uint64_t snapshots_ = 0;
};
