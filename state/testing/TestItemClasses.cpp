/*
 * Creates the live test components and items from their descriptions, and carries their state to
 * and from record nodes. Each description passes itself to the object it creates, and that object
 * writes its state into a new node and can read it back from one. The record classes become known
 * to reflection only once RegisterTestItemRecordTypes has run.
 */
#include "state/testing/TestItemClasses.h"

#include <stdexcept>

#include "engine/reflection/Reflect.h"
#include "foundation/util/Exceptions.h"
#include "state/items/ItemRecordTypes.h"

std::shared_ptr<ItemComponent> TestCounterComponentDescription::CreateItemComponent() const {
    return std::make_shared<TestCounterComponent>(this);
}

// A null description is accepted and gives a start value of 0.
TestCounterComponent::TestCounterComponent(const TestCounterComponentDescription* description)
    : ItemComponentOf(description), value(description ? description->startValue : 0) {}

std::unique_ptr<Halvorn::Serialization::INode> TestCounterComponent::ToNode() const {
    auto node = std::make_unique<TestCounterComponentNode>();
    node->value = value;
    return node;
}

void TestCounterComponent::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* counter = dynamic_cast<const TestCounterComponentNode*>(&node);
    // A node of another kind is an error here, and value keeps what it had.
    if (!counter)
        throw Halvorn::InvalidCastException("not a counter node");
    value = counter->value;
}

namespace {
class TestSilentComponent : public ItemComponent {
  public:
    using ItemComponent::ItemComponent;
};
}  // namespace

std::shared_ptr<ItemComponent> TestSilentComponentDescription::CreateItemComponent() const {
    return std::make_shared<TestSilentComponent>(this);
}

std::shared_ptr<BaseItem> TestBoardItemDescription::CreateItem() const {
    return std::make_shared<TestBoardItem>(this);
}

std::unique_ptr<ItemNode> TestBoardItem::WriteSaveDataImpl() const {
    auto node = std::make_unique<TestBoardItemNode>();
    node->label = label;
    return node;
}

void TestBoardItem::ReadSaveDataImpl(const ItemNode& node) {
    // Unlike the counter, a node of another kind is passed over and the label stays as it was.
    if (const auto* board = dynamic_cast<const TestBoardItemNode*>(&node))
        label = board->label;
}

void RegisterTestItemRecordTypes() {
    // A function-local static, so repeated calls register the types once. The item model's own
    // records go first, because the classes below name them as bases.
    static const bool registered = [] {
        RegisterItemRecordTypes();
        engine::Reflect<TestCounterComponentNode>("TestCounterComponentNode, GameLogic")
            .Base<ItemComponentNode>()
            .Field("value", &TestCounterComponentNode::value);
        engine::Reflect<TestBoardItemNode>("TestBoardItemNode, GameLogic")
            .Base<ItemNode>()
            .Field("label", &TestBoardItemNode::label);
        return true;
    }();
    (void)registered;
}
