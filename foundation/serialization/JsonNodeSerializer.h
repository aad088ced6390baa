#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "foundation/json/IJsonSerializer.h"
#include "foundation/serialization/INodeSerializer.h"

namespace Halvorn::Serialization::Json {

// Record trees to compact JSON text and back, through the object mapper and
// the JSON reader and writer. Every failure reaches the caller as an
// InvalidOperationException with one of three fixed messages (the mapper's
// failure nested inside), which the game data stores treat as a damaged text.
class JsonNodeSerializer final : public INodeSerializer<std::string> {
  public:
    explicit JsonNodeSerializer(std::shared_ptr<MiniJSON::IJsonSerializer> jsonSerializer);

    // A serializer over a mapper with the game's converters (the record converter included).
    static std::shared_ptr<JsonNodeSerializer> CreateDefault();

    using INodeSerializer<std::string>::Deserialize;
    using INodeSerializer<std::string>::DeserializeTaking;
    std::string Serialize(const INode* node) override;
    void Deserialize(const std::string& serializedData, const engine::TypeInfo& nodeType,
                     void* target) override;
    // Frees the text once it is a tree, and the tree once it is records.
    void DeserializeTaking(std::string&& serializedData, const engine::TypeInfo& nodeType,
                           void* target) override;

    static constexpr const char* kSerializeFailed = "An exception occured while serializing a node.";
    static constexpr const char* kNoData = "Json data could not be deserialized.";
    static constexpr const char* kDeserializeFailed = "An exception occured while deserializing a node.";

  private:
    void Map(const MiniJSON::JsonValue& tree, const engine::TypeInfo& nodeType, void* target);

    std::shared_ptr<MiniJSON::IJsonSerializer> jsonSerializer_;
    // The mapper keeps caches that are not safe to share between threads.
    std::mutex mutex_;
};

}  // namespace Halvorn::Serialization::Json
