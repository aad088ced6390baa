#include "foundation/i18n/SystemLanguage.h"

#include <cstdlib>

namespace Halvorn::I18n {

SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    const std::string name = locale.substr(0, locale.find_first_of(".@"));
    const std::string lang = name.substr(0, name.find_first_of("_-"));
    if (lang == "en")
        return SystemLanguage::English;
    if (lang == "ja")
        return SystemLanguage::Japanese;
    if (lang == "fr")
        return SystemLanguage::French;
    if (lang == "de")
        return SystemLanguage::German;
    if (lang == "ko")
        return SystemLanguage::Korean;
    if (lang == "it")
        return SystemLanguage::Italian;
    if (lang == "ru")
        return SystemLanguage::Russian;
    if (lang == "pt")
        return SystemLanguage::Portuguese;
    if (lang == "es")
        return SystemLanguage::Spanish;
    if (lang == "zh") {
        const std::string region = name.size() > 3 ? name.substr(3) : std::string();
        const bool traditional = region == "TW" || region == "HK" || region == "MO" || region == "Hant";
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value)
            return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

}  // namespace Halvorn::I18n
