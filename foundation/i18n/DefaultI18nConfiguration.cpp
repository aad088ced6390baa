/*
 * Looks up language codes on every call without caching, so a changed preference takes effect at
 * the next read.
 */
#include "foundation/i18n/DefaultI18nConfiguration.h"

#include "engine/prefs/PreferenceStore.h"

namespace Halvorn::I18n {

std::string DefaultI18nConfiguration::languageCode() const {
    if (!engine::PlayerPrefs::HasKey(languageCodePrefName_))
        return defaultLanguageCode_;
    return engine::PlayerPrefs::GetString(languageCodePrefName_);
}

std::string DefaultI18nConfiguration::GetLanguageCode(SystemLanguage language) const {
    const auto it = languageIsoCodes_.find(language);
    // A system language without an entry in the map gets the default code.
    return it == languageIsoCodes_.end() ? defaultLanguageCode_ : it->second;
}

}  // namespace Halvorn::I18n
