#pragma once

#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/reflection/ClassInfo.h"
#include "foundation/json/IJsonConverter.h"

namespace Halvorn::Serialization::Json {

// The mapper's converter for save records. Writes an object holding "_t" (the
// record's type tag, "LocalUserNode, GameLogic") and every non-null public
// field. Reads the class the tag names, found only in the closed class
// registry and only when it fits the declared record type, before anything is
// created; a tag naming no class or a class that does not fit fails the
// record. An abstract class reads as no record.
class NodeJsonConverter final : public MiniJSON::IJsonConverter {
  public:
    NodeJsonConverter();

    bool CanConvertToJsonObject() const override { return true; }
    bool CanConvertFromJsonObject() const override { return true; }
    bool CanConvert(const engine::TypeInfo& targetType) const override;
    MiniJSON::JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type,
                                     MiniJSON::IJsonSerializer& serializer) const override;
    void FromJsonObject(const engine::TypeInfo& targetType, const MiniJSON::JsonValue& jsonObject,
                        MiniJSON::IJsonSerializer& serializer, void* target) const override;

    // The key of the type tag.
    static constexpr const char* kTypeKey = "_t";

  private:
    // Answers from the class registry, kept per class (the mapper runs on the main thread only).
    const engine::ClassInfo* ClassOf(const engine::Object& record) const;
    bool Fits(const engine::RecordTypeInfo& declared, const engine::ClassInfo& cls) const;

    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& p) const {
            return std::hash<const void*>{}(p.first) * 31 + std::hash<const void*>{}(p.second);
        }
    };
    mutable std::unordered_map<const std::type_info*, const engine::ClassInfo*> classByType_;
    mutable std::unordered_map<std::pair<const void*, const void*>, bool, PairHash> fits_;
};

}  // namespace Halvorn::Serialization::Json
