/*
 * Maps device languages to language codes through one fixed table, scanned from the top. The same
 * table serves the reverse lookup from code to language.
 */
#include "foundation/i18n/game/LocalizationConstants.h"

using Halvorn::I18n::SystemLanguage;

// Each language and each code occurs once, so lookups in both directions have a single answer. A
// duplicate would be hidden by the earlier row.
const std::vector<std::pair<SystemLanguage, std::string>>& LocalizationConstants::languageIsoCodes() {
    static const std::vector<std::pair<SystemLanguage, std::string>> table = {
        {SystemLanguage::English, "en"},
        {SystemLanguage::Japanese, "ja"},
        {SystemLanguage::French, "fr"},
        {SystemLanguage::German, "de"},
        {SystemLanguage::Korean, "ko"},
        {SystemLanguage::Italian, "it"},
        {SystemLanguage::Russian, "ru"},
        {SystemLanguage::Portuguese, "pt"},
        {SystemLanguage::ChineseSimplified, "zh-CN"},
        {SystemLanguage::ChineseTraditional, "zh-TW"},
        {SystemLanguage::Spanish, "es"},
    };
    return table;
}

std::string LocalizationConstants::GetLanguageCode(SystemLanguage language) {
    for (const auto& [lang, code] : languageIsoCodes()) {
        if (lang == language)
            return code;
    }
    return DEFAULT_LANGUAGE_CODE;
}
