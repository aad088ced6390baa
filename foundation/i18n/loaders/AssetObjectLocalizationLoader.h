#pragma once

#include <memory>
#include <string>

#include "foundation/i18n/ILocalizationAssetLoader.h"
#include "foundation/i18n/ILocalizationLoader.h"
#include "foundation/i18n/data/LanguageDescription.h"

namespace Halvorn::I18n::Loaders {

// Language tables as data assets in one content folder, with a meta table
// beside them that lists the languages and their display names.
class AssetObjectLocalizationLoader : public ILocalizationLoader {
  public:
    // Loads the meta table at once, at path joined with metaName.
    AssetObjectLocalizationLoader(std::shared_ptr<ILocalizationAssetLoader> assetLoader, std::string path,
                                  const std::string& metaName);

    engine::Event<>& LanguageLoadedEvent() override { return languageLoaded_; }
    const std::string* GetLanguageName(const std::string& languageCode) const override;
    std::string GetLanguageValue(const std::string& identifier) override;
    void LoadLanguage(const std::string& languageCode) override;

    const std::string& loadedLanguageCode() const { return loadedLanguageCode_; }
    const Data::LanguagesMetaDescription* languagesMeta() const { return languagesMeta_; }

    // Puts "/" between a folder key and a name unless the folder ends with one.
    static std::string Join(const std::string& folder, const std::string& name);

  private:
    engine::Event<> languageLoaded_;
    std::shared_ptr<ILocalizationAssetLoader> assetLoader_;
    std::string path_;
    const Data::LanguagesMetaDescription* languagesMeta_ = nullptr;
    const Data::LanguageDescription* currentLanguage_ = nullptr;
    std::string loadedLanguageCode_;
};

}  // namespace Halvorn::I18n::Loaders
