#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "foundation/serialization/INode.h"
#include "state/items/ItemComponentDescription.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class BaseItem;

// The live state of one component of an item, created by its component description. The base
// writes no record and reads nothing; components with state override ToNode and FromNode.
class ItemComponent : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    explicit ItemComponent(const ItemComponentDescription* description) : description_(description) {}

    // The component description that created this component.
    const ItemComponentDescription* description() const { return description_; }

    // The item that owns this component; set by the item's constructor.
    BaseItem* item = nullptr;

    // Adds the component's own view behaviour to an item's scene object and returns it; the base
    // adds nothing and returns none.
    virtual engine::Component* CreateSceneObjectComponent(engine::GameObject& sceneObject) {
        (void)sceneObject;
        return nullptr;
    }

    // The component's save record (an ItemComponentNode subclass), or none.
    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override { return nullptr; }
    // Restores the component from a record that it wrote.
    void FromNode(const Halvorn::Serialization::INode&) override {}

  private:
    const ItemComponentDescription* description_;
};

// An ItemComponent whose description is typed; the typed accessor yields none when the stored
// description is of another kind, which callers read as "not this kind".
template <class TDescription>
class ItemComponentOf : public ItemComponent {
  public:
    explicit ItemComponentOf(const ItemComponentDescription* description) : ItemComponent(description) {}

    const TDescription* description() const {
        return dynamic_cast<const TDescription*>(ItemComponent::description());
    }
};
