/*
 * Reads the meta table at construction and one language table when the language changes, both
 * through the asset loader, and answers identifiers from the table it holds. Until the first
 * LoadLanguage there is no such table, so a lookup logs a warning and gives the identifier back.
 */
#include "foundation/i18n/loaders/AssetObjectLocalizationLoader.h"

#include <stdexcept>
#include <utility>

#include "engine/log/Log.h"

namespace Halvorn::I18n::Loaders {

AssetObjectLocalizationLoader::AssetObjectLocalizationLoader(
    std::shared_ptr<ILocalizationAssetLoader> assetLoader, std::string path, const std::string& metaName)
    : assetLoader_(std::move(assetLoader)), path_(std::move(path)) {
    // Reads the members, since both parameters have been moved from by now.
    languagesMeta_ = assetLoader_->LoadAsset<Data::LanguagesMetaDescription>(Join(path_, metaName));
}

std::string AssetObjectLocalizationLoader::Join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

const std::string* AssetObjectLocalizationLoader::GetLanguageName(const std::string& languageCode) const {
    return languagesMeta_ ? languagesMeta_->GetLanguageName(languageCode) : nullptr;
}

std::string AssetObjectLocalizationLoader::GetLanguageValue(const std::string& identifier) {
    if (currentLanguage_) {
        if (const std::string* text = currentLanguage_->TryGetValue(identifier))
            return *text;
    }
    engine::Log::Warning("[AssetObjectLocalizationLoader.GetLanguageValue] The string identifier '" +
                         identifier + "' wasn't found in the localization file for the language code '" +
                         loadedLanguageCode_ + "'.");
    return identifier;
}

void AssetObjectLocalizationLoader::LoadLanguage(const std::string& languageCode) {
    loadedLanguageCode_ = languageCode;
    // The table's own name is compared with the code, so asking again for the language already
    // held skips the load; the event below is still raised.
    if (!currentLanguage_ || currentLanguage_->name != languageCode) {
        currentLanguage_ = assetLoader_->LoadAsset<Data::LanguageDescription>(Join(path_, languageCode));
    }
    languageLoaded_.Invoke();
}

}  // namespace Halvorn::I18n::Loaders
