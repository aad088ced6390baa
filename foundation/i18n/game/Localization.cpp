/*
 * Keeps one shared localization service in static storage and builds small helpers on it.
 * Constructing a holder stores the service for the whole process, and a later holder replaces it.
 * The batch and name helpers need that to have happened first.
 */
#include "foundation/i18n/game/Localization.h"

#include "foundation/i18n/game/LocalizationConstants.h"

Localization::Localization(std::shared_ptr<Halvorn::I18n::ILocalization> localization) {
    Stored() = std::move(localization);
}

// A local static is created on first use, so static initialization order does not matter.
std::shared_ptr<Halvorn::I18n::ILocalization>& Localization::Stored() {
    static std::shared_ptr<Halvorn::I18n::ILocalization> stored;
    return stored;
}

// Null until a holder has stored a service; the caller gets no ownership.
Halvorn::I18n::ILocalization* Localization::instance() {
    return Stored().get();
}

// Codes must match exactly: "zh-TW" is found, but "zh" gives English.
Halvorn::I18n::SystemLanguage LocalizationUtils::GetSystemLanguageFromCode(const std::string& isoCode) {
    for (const auto& [language, code] : LocalizationConstants::languageIsoCodes()) {
        if (code == isoCode)
            return language;
    }
    return Halvorn::I18n::SystemLanguage::English;
}

std::vector<std::string> LocalizationUtils::GetBatchLocalization(const std::vector<std::string>& ids) {
    std::vector<std::string> texts;
    for (const auto& id : ids) texts.push_back(Localization::instance()->Get(id));
    return texts;
}

std::vector<std::string> LocalizationUtils::GetLanguageNames(const std::vector<std::string>& languageIsoCodes,
                                                             int& currentIndex) {
    std::vector<std::string> names;
    currentIndex = -1;
    Halvorn::I18n::ILocalization* localization = Localization::instance();
    const std::string current = localization->languageCode();
    for (std::size_t i = 0; i < languageIsoCodes.size(); ++i) {
        const std::string* name = localization->GetLanguageName(languageIsoCodes[i]);
        names.push_back(name ? *name : std::string());
        // If the current code is repeated in the list, the last position wins.
        if (languageIsoCodes[i] == current)
            currentIndex = static_cast<int>(i);
    }
    return names;
}
