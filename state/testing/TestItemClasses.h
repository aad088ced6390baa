#pragma once

#include <memory>
#include <string>

#include "state/items/BaseItem.h"
#include "state/items/ItemComponent.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemNode.h"

// Item and component classes made for tests of the item model: a component with its own record
// kind, a component that writes no record, and an item class with its own record subclass.

class TestCounterComponentNode : public ItemComponentNode {
  public:
    int value = 0;
};

class TestCounterComponentDescription : public ItemComponentDescription {
  public:
    int startValue = 0;
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

class TestCounterComponent : public ItemComponentOf<TestCounterComponentDescription> {
  public:
    explicit TestCounterComponent(const TestCounterComponentDescription* description);
    int value = 0;
    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    void FromNode(const Halvorn::Serialization::INode& node) override;
};

// Its component keeps state but writes no record.
class TestSilentComponentDescription : public ItemComponentDescription {
  public:
    std::shared_ptr<ItemComponent> CreateItemComponent() const override;
};

class TestBoardItemNode : public ItemNode {
  public:
    std::string label;
};

class TestBoardItemDescription : public ItemDescription {
  public:
    std::shared_ptr<BaseItem> CreateItem() const override;
};

class TestBoardItem : public BaseItemOf<TestBoardItemDescription> {
  public:
    explicit TestBoardItem(const TestBoardItemDescription* description) : BaseItemOf(description) {}
    std::string label;

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

// Registers the test record classes above with reflection (with the item model's own records).
void RegisterTestItemRecordTypes();
