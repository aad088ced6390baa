#pragma once

#include <string>

#include "foundation/assets/DataAsset.h"
#include "foundation/i18n/data/SerializableDictionary.h"

namespace Halvorn::I18n::Data {

// One language's table: text identifier to text. The asset's name is the
// language code ("en").
class LanguageDescription : public AssetManagement::DataAsset {
  public:
    SerializableStringDictionary values;

    const std::string& languageCode() const { return name; }
    const std::string* TryGetValue(const std::string& identifier) const {
        return values.TryGetValue(identifier);
    }
    bool HasIdentifier(const std::string& identifier) const { return values.ContainsKey(identifier); }

    void OnAfterDeserialize() override { values.OnAfterDeserialize(); }
};

// Language code to display name, and to an optional picture per language.
class LanguagesMetaDescription : public AssetManagement::DataAsset {
  public:
    SerializableStringDictionary languages;
    // Content addresses of a picture per language; nothing in the game reads them.
    SerializableStringDictionary spriteReferences;

    const std::string* GetLanguageName(const std::string& code) const { return languages.TryGetValue(code); }
    const std::string* GetLanguageSpriteReference(const std::string& code) const {
        return spriteReferences.TryGetValue(code);
    }

    void OnAfterDeserialize() override {
        languages.OnAfterDeserialize();
        spriteReferences.OnAfterDeserialize();
    }
};

}  // namespace Halvorn::I18n::Data
