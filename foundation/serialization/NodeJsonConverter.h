#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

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
    // How records of one class are read, worked out from its first instance:
    // the fields in the mapper's order with their places inside the record,
    // so a save's keys, written in that order, are matched one after the
    // other without a search, and the fields to zero before reading.
    struct FieldPlan {
        std::string_view name;
        const engine::FieldInfo* field = nullptr;
        std::ptrdiff_t offset = 0;  // from the record's engine::Object; unused for static fields
        bool isStatic = false;
        // A later field (a subclass's) has the same name and is the one a key sets.
        bool hidden = false;
    };
    struct ReadPlan {
        std::vector<FieldPlan> fields;
        std::vector<std::pair<std::ptrdiff_t, const engine::TypeInfo*>> zeroed;
        bool typeKeyIsField = false;
    };
    // A tag text already looked up, with the class it names.
    struct KnownTag {
        std::string text;
        const engine::ClassInfo* cls = nullptr;
    };

    // Answers from the class registry, kept per class (the mapper runs on the main thread only).
    const engine::ClassInfo* ClassOf(const engine::Object& record) const;
    bool Fits(const engine::RecordTypeInfo& declared, const engine::ClassInfo& cls) const;
    const engine::ClassInfo* NamedClass(const MiniJSON::JsonValue& tag,
                                        MiniJSON::IJsonSerializer& serializer) const;
    // The plan of `cls`, whose instance `record` is exactly; null when it is of another C++ type.
    const ReadPlan* PlanOf(const engine::ClassInfo& cls, engine::Object& record) const;
    // Zeroes the record's reflected fields and sets those the map names, as
    // ClassInfo::ZeroFields and the mapper's Populate do.
    void Read(const engine::ClassInfo& cls, engine::Object& record, const MiniJSON::JsonObject& map,
              MiniJSON::IJsonSerializer& serializer) const;

    struct PairHash {
        std::size_t operator()(const std::pair<const void*, const void*>& p) const {
            return std::hash<const void*>{}(p.first) * 31 + std::hash<const void*>{}(p.second);
        }
    };
    mutable std::unordered_map<const std::type_info*, const engine::ClassInfo*> classByType_;
    mutable std::unordered_map<std::pair<const void*, const void*>, bool, PairHash> fits_;
    mutable std::unordered_map<const engine::ClassInfo*, std::unique_ptr<ReadPlan>> plans_;
    // The last few tags, most records name one of them.
    mutable std::array<KnownTag, 8> knownTags_;
    mutable std::size_t nextKnownTag_ = 0;
};

}  // namespace Halvorn::Serialization::Json
