/*
 * Makes the foundation's data assets readable from JSON, in two ways. Classes with plain fields
 * are described to the engine's reflection, while the two language classes get hand-written
 * readers, both built on ReadStringMap. A reader reports failure by returning false with a message
 * in error.
 */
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
using MiniJSON::JsonObject;
using MiniJSON::JsonValue;

// A string map written as a JSON object ({"identifier": "text", ...}), kept in
// its written order: the one balance-data form the reflected mapper does not read.
bool ReadStringMap(const JsonObject& fields, const char* name, I18n::Data::SerializableStringDictionary& out,
                   std::string& error) {
    // An absent field is no error: out keeps what it had.
    const JsonValue* value = Present(fields, name);
    if (!value)
        return true;
    const JsonObject* map = value->TryObject();
    if (!map)
        return Fail(error, name, "an object");
    // Appends without clearing, so out should start empty. From {"a": "x", "b": 3} it stores "a"
    // and "x", then fails at "b"; the entries already added stay.
    for (const auto& [key, text] : *map) {
        if (!text.IsString()) {
            error = std::string("the value of \"") + key + "\" in \"" + name + "\" is not a string";
            return false;
        }
        // The two lists run in parallel: the text at an index belongs to the key at the same
        // index, so both must grow together.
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
    // The second map is read only if the first succeeded, so error keeps the message of the first
    // failure.
    return ReadStringMap(fields, "languages", asset.languages, error) &&
           ReadStringMap(fields, "spriteReferences", asset.spriteReferences, error);
}

}  // namespace

void RegisterFoundationDataAssets() {
    engine::Reflect<Descriptions::DescriptionLink>("Halvorn.Descriptions.DescriptionLink")
        .Field("Id", &Descriptions::DescriptionLink::Id)
        .Field("Path", &Descriptions::DescriptionLink::Path)
        .Field("typeName", &Descriptions::DescriptionLink::typeName);
    engine::Reflect<Descriptions::AssetDescriptionLinker>("Halvorn.Descriptions.AssetDescriptionLinker")
        .Field("links", &Descriptions::AssetDescriptionLinker::links);
    // The function pointer selects the Register overload that casts the DataAsset to the reader's
    // own class before calling it.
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
