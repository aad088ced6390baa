/*
 * Builds a live item from its description and converts it to and from its save record. The
 * constructor creates the components once; writing asks them for records, and reading hands
 * records back in two passes, first by component id and then by record class for those left over.
 * Uids are tied to UniqueIdCreator on both paths, so new temporary ids do not collide with loaded
 * ones.
 */
#include "state/items/BaseItem.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/util/Exceptions.h"
#include "state/items/components/StackableComponent.h"

BaseItem::BaseItem(const ItemDescription* itemDescription) : itemDescription_(itemDescription) {
    // An item may have no description: it then has no components, counts as 1 and is written with
    // id 0.
    if (!itemDescription_)
        return;
    for (const auto& componentDescription : itemDescription_->componentDescriptions) {
        if (!componentDescription)
            continue;
        // Data-only descriptions create nothing, so positions in components_ can differ from
        // positions in the description's list.
        if (auto component = componentDescription->CreateItemComponent()) {
            component->item = this;
            components_.push_back(std::move(component));
        }
    }
    components_.shrink_to_fit();
}

int BaseItem::uid() const {
    if (uid_ == 0)
        uid_ = UniqueIdCreator::GetNextNegativeId();
    return uid_;
}

StackableComponent* BaseItem::stackableComponent() const {
    // A failed search is not cached, so an item without a stack searches again on every call.
    if (!stackableComponent_)
        stackableComponent_ = FindComponent<StackableComponent>();
    return stackableComponent_;
}

int BaseItem::GetCount() const {
    StackableComponent* stack = stackableComponent();
    return stack ? stack->count() : 1;
}

std::unique_ptr<ItemNode> BaseItem::WriteItemNode() const {
    std::unique_ptr<ItemNode> node = WriteSaveDataImpl();
    if (!node)
        node = std::make_unique<ItemNode>();
    node->id = itemDescription_ ? itemDescription_->Id() : 0;
    // Reads uid() and not uid_, so writing an item that has none yet assigns it a temporary id,
    // which the item then keeps.
    node->uid = uid();
    std::vector<std::shared_ptr<ItemComponentNode>> componentNodes;
    for (const auto& component : components_) {
        // The cast drops components that return no record as well as records of a foreign class.
        auto componentNode = std::dynamic_pointer_cast<ItemComponentNode>(
            std::shared_ptr<Halvorn::Serialization::INode>(component->ToNode()));
        if (!componentNode)
            continue;
        componentNode->id = component->description() ? component->description()->id : 0;
        componentNodes.push_back(std::move(componentNode));
    }
    node->components = std::move(componentNodes);
    return node;
}

void BaseItem::ReadItemNode(const ItemNode& node) {
    if (node.uid != 0) {
        uid_ = node.uid;
        // Without this the creator could hand the loaded number out again: after loading -1, the
        // next free id has to be -2.
        UniqueIdCreator::RegisterExistingId(node.uid);
    }
    // The component a record's id names: the first one of that description id.
    const auto matching = [this](const ItemComponentNode& componentNode) -> ItemComponent* {
        for (const auto& component : components_) {
            if (component->description() && component->description()->id == componentNode.id)
                return component.get();
        }
        return nullptr;
    };
    bool anyUnmatched = false;
    for (const auto& componentNode : node.components) {
        if (!componentNode)
            continue;
        // Two records with the same id both go to the same component, and the later one is read
        // last.
        if (ItemComponent* component = matching(*componentNode)) {
            component->FromNode(*componentNode);
        } else {
            anyUnmatched = true;
        }
    }
    // Runs only after the whole first pass, so a stray record cannot take a component whose proper
    // record comes later in the list.
    if (anyUnmatched)
        ReadUnmatchedComponentNodes(node, matching);
    ReadSaveDataImpl(node);
}

void BaseItem::ReadUnmatchedComponentNodes(
    const ItemNode& node, const std::function<ItemComponent*(const ItemComponentNode&)>& matching) {
    std::vector<const ItemComponent*> read;
    std::vector<const ItemComponentNode*> unmatched;
    for (const auto& componentNode : node.components) {
        if (!componentNode)
            continue;
        if (const ItemComponent* component = matching(*componentNode)) {
            read.push_back(component);
        } else {
            unmatched.push_back(componentNode.get());
        }
    }
    // A record whose id names no component of the item (a damaged save) is
    // read by the first component still without a record that writes records
    // of its class: the record the save side's look-ups by class change, so
    // the screen and the file agree from the load on.
    for (const ItemComponentNode* componentNode : unmatched) {
        for (const auto& component : components_) {
            if (std::find(read.begin(), read.end(), component.get()) != read.end())
                continue;
            const std::unique_ptr<Halvorn::Serialization::INode> own = component->ToNode();
            const Halvorn::Serialization::INode* ownRecord = own.get();
            // The record is written only to learn its class. The typeid comparison is exact, so a
            // record of a derived class does not match, and a component that writes none is never
            // chosen.
            if (!ownRecord || typeid(*ownRecord) != typeid(*componentNode))
                continue;
            component->FromNode(*componentNode);
            // Marks the component as taken, so two stray records of one class go to two different
            // components, or the second is ignored.
            read.push_back(component.get());
            break;
        }
    }
}

std::unique_ptr<Halvorn::Serialization::INode> BaseItem::ToNode() const {
    return WriteItemNode();
}

void BaseItem::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* itemNode = dynamic_cast<const ItemNode*>(&node);
    if (!itemNode)
        throw Halvorn::InvalidCastException("The node is not an ItemNode.");
    ReadItemNode(*itemNode);
}

std::unique_ptr<ItemNode> BaseItem::WriteSaveDataImpl() const {
    return std::make_unique<ItemNode>();
}

void BaseItem::ReadSaveDataImpl(const ItemNode&) {}
