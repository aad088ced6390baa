/*
 * Lets snapshots share item records by means of one counter: each snapshot raises it, and EditItem
 * copies a record whose own mark differs from it, so only the first edit after a snapshot pays for
 * a copy.
 */
#include "state/user/LocalUserNode.h"

#include "foundation/serialization/RecordCopy.h"
#include "foundation/util/Exceptions.h"

std::shared_ptr<const LocalUserNode> LocalUserNode::SaveSnapshot() const {
    for (const auto& item : items)
        if (!item)
            throw Halvorn::InvalidOperationException("A list or map of the record holds a null record.");
    auto snapshot = std::make_shared<LocalUserNode>(*this);
    ++snapshots_;
    return snapshot;
}

// The answer refers to the list's own slot, so adding or removing records can leave it dangling.
const std::shared_ptr<ItemNode>& LocalUserNode::EditItem(std::size_t index) {
    std::shared_ptr<ItemNode>& item = items.at(index);
    if (item && item->ownSinceSnapshot_ != snapshots_) {
        // A snapshot still holding the old record keeps it alive until its write is done.
        std::unique_ptr<Halvorn::Serialization::INode> copy = Halvorn::Serialization::CopyRecord(*item);
        auto own = std::shared_ptr<ItemNode>(static_cast<ItemNode*>(copy.release()));
        own->ownSinceSnapshot_ = snapshots_;
        item = std::move(own);
    }
    return item;
}
