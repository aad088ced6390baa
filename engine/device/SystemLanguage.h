#pragma once

#include <string_view>

namespace engine {

// The language the device's user interface is set to. The member names are
// the English language names the game reports ("English", "ChineseSimplified").
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// The member name ("ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);

// The language of a POSIX locale name such as "de_DE.UTF-8", "pt_BR",
// "zh_TW.Big5" or "sr@latin". "C" and "POSIX" are English; anything not
// recognised is Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace engine
