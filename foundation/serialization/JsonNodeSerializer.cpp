/*
 * Ties the JSON text reader and writer to the object mapper, with a JsonValue tree as the step
 * between them. Writing goes from record to tree to text; both reading methods parse first and
 * then share Map. One mutex guards the calls into the mapper, and an exception from them is
 * rethrown nested inside one with a fixed message.
 */
#include "foundation/serialization/JsonNodeSerializer.h"

#include <exception>

#include "foundation/json/Json.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/serialization/NodeJsonConverter.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Serialization::Json {

JsonNodeSerializer::JsonNodeSerializer(std::shared_ptr<MiniJSON::IJsonSerializer> jsonSerializer)
    : jsonSerializer_(std::move(jsonSerializer)) {
    if (!jsonSerializer_)
        throw Halvorn::ArgumentNullException("jsonSerializer");
    // The mapper passed in may have been built without NodeJsonConverter, whose constructor also
    // registers INode, so it is done here too.
    RegisterNodeTypes();
}

std::shared_ptr<JsonNodeSerializer> JsonNodeSerializer::CreateDefault() {
    auto resolver = std::make_shared<MiniJSON::JsonConverterResolver>(
        MiniJSON::JsonSerializer::GameConverters(std::make_shared<NodeJsonConverter>()));
    return std::make_shared<JsonNodeSerializer>(
        std::make_shared<MiniJSON::JsonSerializer>(std::move(resolver)));
}

std::string JsonNodeSerializer::Serialize(const INode* node) {
    // Tested outside the try, so a null node surfaces as ArgumentNullException and not as
    // kSerializeFailed.
    if (!node)
        throw Halvorn::ArgumentNullException("node");
    // The text is built in memory and handed on only when complete.
    const std::lock_guard<std::mutex> lock(mutex_);
    try {
        const MiniJSON::JsonValue tree = jsonSerializer_->ToJsonObject(node, engine::TypeOf<INode>());
        return MiniJSON::Json::Serialize(tree);
    } catch (const std::exception&) {
        std::throw_with_nested(Halvorn::InvalidOperationException(kSerializeFailed));
    }
}

void JsonNodeSerializer::Deserialize(const std::string& serializedData, const engine::TypeInfo& nodeType,
                                     void* target) {
    Map(MiniJSON::Json::Deserialize(serializedData), nodeType, target);
}

void JsonNodeSerializer::DeserializeTaking(std::string&& serializedData, const engine::TypeInfo& nodeType,
                                           void* target) {
    MiniJSON::JsonValue tree = MiniJSON::Json::Deserialize(serializedData);
    // Swapping with an empty temporary gives up the text's buffer at once; clear() may keep the
    // capacity while the records are built.
    std::string().swap(serializedData);
    Map(tree, nodeType, target);
}

void JsonNodeSerializer::Map(const MiniJSON::JsonValue& tree, const engine::TypeInfo& nodeType,
                             void* target) {
    // Unreadable text and the literal null both arrive as a null tree. No exception is being
    // handled here, so this one carries none inside it.
    if (tree.IsNull())
        throw Halvorn::InvalidOperationException(kNoData);
    const std::lock_guard<std::mutex> lock(mutex_);
    try {
        jsonSerializer_->FromJsonObject(tree, nodeType, target);
    } catch (const std::exception&) {
        std::throw_with_nested(Halvorn::InvalidOperationException(kDeserializeFailed));
    }
}

}  // namespace Halvorn::Serialization::Json
