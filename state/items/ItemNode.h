#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/serialization/INode.h"

// Save form of one live component. `id` is the id of the component description whose component
// wrote it; it is the only link back to a live component when the record is read.
class ItemComponentNode : public Halvorn::Serialization::INode {
  public:
    int id = 0;
};

// Save form of one item: the description id, the uid and the component records. Item classes
// add their own fields in subclasses; the record's type tag keeps the subclass in the save file.
class ItemNode : public Halvorn::Serialization::INode {
  public:
    int id = 0;
    int uid = 0;
    std::vector<std::shared_ptr<ItemComponentNode>> components;

  private:
    friend class LocalUserNode;
    // The save snapshot of its user record after which this record was made the user's own
    // (LocalUserNode::EditItem); not saved.
    std::uint64_t ownSinceSnapshot_ = 0;
};
