#pragma once

#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/reflection/ClassInfo.h"
#include "foundation/json/IJsonConverter.h"
#include "foundation/json/IJsonSerializer.h"

namespace Halvorn::MiniJSON {

// Picks the first converter, in the order given, that can write (or read) a
// type, else the shared fallback converter; answers are cached per exact type
// and direction, so the converters are asked once per type.
class JsonConverterResolver : public IJsonConverterResolver {
  public:
    explicit JsonConverterResolver(std::vector<std::shared_ptr<const IJsonConverter>> defaultConverters);

    const IJsonConverter& ResolveToJsonObject(const engine::TypeInfo& type) override;
    const IJsonConverter& ResolveFromJsonObject(const engine::TypeInfo& type) override;

    const IJsonConverter& FallbackConverter() const { return *fallbackConverter_; }

  protected:
    virtual const IJsonConverter& ResolveFromJsonObjectImpl(const engine::TypeInfo& type);
    virtual const IJsonConverter& ResolveToJsonObjectImpl(const engine::TypeInfo& type);

  private:
    static const std::shared_ptr<const IJsonConverter>& DefaultFallbackJsonConverter();

    std::unordered_map<const engine::TypeInfo*, const IJsonConverter*> fromJsonObjectConverterCache_;
    std::unordered_map<const engine::TypeInfo*, const IJsonConverter*> toJsonObjectConverterCache_;
    std::vector<std::shared_ptr<const IJsonConverter>> defaultConverters_;
    std::shared_ptr<const IJsonConverter> fallbackConverter_;
};

// The object mapper over a converter resolver. Walks are bounded in depth:
// a value nested deeper than Json::kMaxDepth containers fails with a
// JsonSerializationException instead of exhausting the stack.
class JsonSerializer : public IJsonSerializer {
  public:
    explicit JsonSerializer(std::shared_ptr<IJsonConverterResolver> converterResolver);

    // The game's converter list: array, date-time, dictionary, enum, nullable,
    // then `nodeConverter` (the save-record converter, when given), then type.
    static std::vector<std::shared_ptr<const IJsonConverter>> GameConverters(
        std::shared_ptr<const IJsonConverter> nodeConverter);

    using IJsonSerializer::FromJsonObject;
    using IJsonSerializer::ToJsonObject;
    JsonValue ToJsonObject(const void* obj, const engine::TypeInfo& type) override;
    void FromJsonObject(const JsonValue& jsonObject, const engine::TypeInfo& type, void* target) override;
    void PrepareJsonDictionary(JsonObject* dictionary, const engine::Object* obj) override;
    void Populate(engine::Object* obj, const JsonObject* dictionary) override;

  private:
    class DepthGuard;

    // What the mapper needs of a class, worked out once: the fields it writes
    // (statics of base classes left out) and the fields it reads by name.
    struct ClassPlan {
        std::vector<const engine::FieldInfo*> fields;
    };
    const engine::ClassInfo& ClassOf(const engine::Object& obj);
    const ClassPlan& PlanOf(const engine::ClassInfo& cls);

    std::shared_ptr<IJsonConverterResolver> converterResolver_;
    int depth_ = 0;
    std::unordered_map<const std::type_info*, const engine::ClassInfo*> classByType_;
    std::unordered_map<const engine::ClassInfo*, ClassPlan> plans_;
};

}  // namespace Halvorn::MiniJSON
