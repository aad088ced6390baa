#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace Halvorn::Serialization {

// Marks a save record: a plain class whose public fields (registered with
// engine::Reflect, with .Base<INode>() or a base record class) are its data.
// Records read from text start zeroed, whatever the members' initialisers say.
class INode : public engine::Object {
  public:
    ~INode() override = default;
};

// Registers INode itself, so record classes can name it as their base and the
// save serializer can tell records from other reflected classes. Harmless to call twice.
void RegisterNodeTypes();

// A live object that has a record form.
class INodeSerializable {
  public:
    virtual ~INodeSerializable() = default;
    // A new record describing the object.
    virtual std::unique_ptr<INode> ToNode() const = 0;
    // Sets the object from a record.
    virtual void FromNode(const INode& node) = 0;
};

// The typed form the game's live classes use.
template <class TNode>
class INodeSerializableOf : public INodeSerializable {
  public:
    virtual void FromNode(const TNode& node) = 0;
    virtual std::unique_ptr<TNode> ToTypedNode() const = 0;
};

}  // namespace Halvorn::Serialization
