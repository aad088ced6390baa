#pragma once

#include <memory>
#include <utility>

#include "engine/reflection/TypeOf.h"
#include "foundation/serialization/INode.h"

namespace Halvorn::Serialization {

// Turns a record tree into serialized data (TData) and back.
template <class TData>
class INodeSerializer {
  public:
    virtual ~INodeSerializer() = default;

    // The serialized form of a record tree.
    virtual TData Serialize(const INode* node) = 0;
    // Reads a record tree into `target`, an owning record pointer described by
    // `nodeType` (for example std::unique_ptr<LocalUserNode>). The tag in the
    // data decides the class; it must fit the pointer's declared class.
    virtual void Deserialize(const TData& serializedData, const engine::TypeInfo& nodeType, void* target) = 0;
    // As Deserialize, for data the caller gives up: the serializer may free it
    // as soon as it has read it, before the records are built.
    virtual void DeserializeTaking(TData&& serializedData, const engine::TypeInfo& nodeType, void* target) {
        Deserialize(serializedData, nodeType, target);
    }

    // The record tree of the data as a TNode; null when the data names an abstract record class.
    template <class TNode>
    std::unique_ptr<TNode> Deserialize(const TData& serializedData) {
        std::unique_ptr<TNode> node;
        Deserialize(serializedData, engine::TypeOf<std::unique_ptr<TNode>>(), &node);
        return node;
    }
    template <class TNode>
    std::unique_ptr<TNode> DeserializeTaking(TData&& serializedData) {
        std::unique_ptr<TNode> node;
        DeserializeTaking(std::move(serializedData), engine::TypeOf<std::unique_ptr<TNode>>(), &node);
        return node;
    }
};

}  // namespace Halvorn::Serialization
