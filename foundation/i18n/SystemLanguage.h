#pragma once

#include <string>

namespace Halvorn::I18n {

// The device languages the game tells apart; everything else is Unknown.
enum class SystemLanguage {
    Unknown,
    English,
    Japanese,
    French,
    German,
    Korean,
    Italian,
    Russian,
    Portuguese,
    ChineseSimplified,
    ChineseTraditional,
    Spanish,
};

// Reads a POSIX locale name ("de_DE.UTF-8", "zh_TW", "pt") as a device language.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

// The device's language from LC_ALL, LC_MESSAGES or LANG, in that order.
SystemLanguage DeviceSystemLanguage();

}  // namespace Halvorn::I18n
