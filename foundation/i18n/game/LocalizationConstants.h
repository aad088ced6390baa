#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/i18n/SystemLanguage.h"

// The game's localization constants and its table of supported languages.
struct LocalizationConstants {
    static constexpr const char* RESOURCES_LOCALIZATION_DEFAULT_PATH = "BalanceData/Localization/";
    static constexpr const char* LANGUAGES_META_FILE_NAME = "LanguagesMeta";
    static constexpr const char* DEFAULT_LANGUAGE_CODE = "en";
    static constexpr const char* BASE_GUILD_ERROR_MESSAGE_ID = "GuildError";
    static constexpr const char* BASE_GUILD_ROLE_ID = "GuildRole";
    static constexpr const char* BASE_GUILD_JOIN_POLICY_ID = "GuildJoinPolicy";
    static constexpr const char* BASE_GUILD_BUTTON_JOIN_POLICY_ID = "ButtonLabelJoinPolicy";
    static constexpr const char* BASE_GUILD_PLAY_STYLE_ID = "GuildPlayStyle";

    // Device language to language code, in table order.
    static const std::vector<std::pair<Halvorn::I18n::SystemLanguage, std::string>>& languageIsoCodes();
    // The table's code, or "en" for any other language.
    static std::string GetLanguageCode(Halvorn::I18n::SystemLanguage language);
};
