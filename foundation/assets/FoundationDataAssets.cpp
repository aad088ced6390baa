#include "foundation/assets/FoundationDataAssets.h"

#include "engine/reflection/Reflect.h"
#include "foundation/assets/BalanceVersionDescription.h"
#include "foundation/assets/DataAssetFields.h"
#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/i18n/data/LanguageDescription.h"
#include "foundation/json/JsonValue.h"

namespace Halvorn::AssetManagement {
namespace {

using DataAssetFields::Fail;
using DataAssetFields::Present;
using DataAssetFields::ReadInt;
using DataAssetFields::ReadString;
using MiniJSON::JsonObject;
using MiniJSON::JsonValue;

// A string map written as a JSON object: {"identifier": "text", ...}.
bool ReadStringMap(const JsonObject& fields, const char* name, I18n::Data::SerializableStringDictionary& out,
                   std::string& error) {
    const JsonValue* value = Present(fields, name);
    if (!value)
        return true;
    const JsonObject* map = value->TryObject();
    if (!map)
        return Fail(error, name, "an object");
    for (const auto& [key, text] : *map) {
        if (!text.IsString()) {
            error = std::string("the value of \"") + key + "\" in \"" + name + "\" is not a string";
            return false;
        }
        out.keys.push_back(key);
        out.values.push_back(text.AsString());
    }
    return true;
}

bool ReadLanguage(I18n::Data::LanguageDescription& asset, const JsonObject& fields, std::string& error) {
    return ReadStringMap(fields, "values", asset.values, error);
}

bool ReadLanguagesMeta(I18n::Data::LanguagesMetaDescription& asset, const JsonObject& fields,
                       std::string& error) {
    return ReadStringMap(fields, "languages", asset.languages, error) &&
           ReadStringMap(fields, "spriteReferences", asset.spriteReferences, error);
}

bool ReadLinker(Descriptions::AssetDescriptionLinker& asset, const JsonObject& fields, std::string& error) {
    const JsonValue* value = fields.Find("links");
    if (!value || value->IsNull())
        return true;
    const MiniJSON::JsonArray* links = value->TryArray();
    if (!links) {
        error = "the field \"links\" is not an array";
        return false;
    }
    for (const JsonValue& item : *links) {
        const JsonObject* object = item.TryObject();
        if (!object) {
            error = "a link is not an object";
            return false;
        }
        auto link = std::make_shared<Descriptions::DescriptionLink>();
        if (!ReadInt(*object, "Id", link->Id, error) || !ReadString(*object, "Path", link->Path, error) ||
            !ReadString(*object, "typeName", link->typeName, error)) {
            return false;
        }
        asset.links.push_back(std::move(link));
    }
    return true;
}

}  // namespace

void RegisterFoundationDataAssets() {
    DataAssetRegistry::Register<Descriptions::AssetDescriptionLinker>(
        "Halvorn.Descriptions.AssetDescriptionLinker", &ReadLinker);
    DataAssetRegistry::Register<I18n::Data::LanguageDescription>("Halvorn.I18n.Data.LanguageDescription",
                                                                 &ReadLanguage);
    DataAssetRegistry::Register<I18n::Data::LanguagesMetaDescription>(
        "Halvorn.I18n.Data.LanguagesMetaDescription", &ReadLanguagesMeta);
    engine::Reflect<BalanceVersionDescription>("Halvorn.AssetManagement.BalanceVersionDescription")
        .Field("id", &BalanceVersionDescription::id)
        .Field("balanceVersion", &BalanceVersionDescription::balanceVersion)
        .Field("assetPacks", &BalanceVersionDescription::assetPacks);
}

}  // namespace Halvorn::AssetManagement
