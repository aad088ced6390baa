#pragma once

#include <map>
#include <string>

#include "foundation/i18n/II18nConfiguration.h"

namespace Halvorn::I18n {

// The language comes from a preference (when stored) or the default code;
// tokens are delimited by "%" and escaped as "\%".
class DefaultI18nConfiguration : public II18nConfiguration {
  public:
    DefaultI18nConfiguration(std::string languageCodePrefName,
                             std::map<SystemLanguage, std::string> languageIsoCodes)
        : DefaultI18nConfiguration(std::move(languageCodePrefName), "en", std::move(languageIsoCodes)) {}
    DefaultI18nConfiguration(std::string languageCodePrefName, std::string defaultLanguageCode,
                             std::map<SystemLanguage, std::string> languageIsoCodes)
        : languageCodePrefName_(std::move(languageCodePrefName)),
          languageIsoCodes_(std::move(languageIsoCodes)),
          defaultLanguageCode_(std::move(defaultLanguageCode)) {}

    char replacementTokenDelimiter() const override { return '%'; }
    std::string replacementTokenDelimiterString() const override { return "%"; }
    std::string escapedReplacementTokenDelimiter() const override { return "\\%"; }
    // The stored preference, or the default code when the key is absent.
    std::string languageCode() const override;
    std::string defaultLanguageCode() const override { return defaultLanguageCode_; }
    std::string GetLanguageCode(SystemLanguage language) const override;

  private:
    std::string languageCodePrefName_;
    std::map<SystemLanguage, std::string> languageIsoCodes_;
    std::string defaultLanguageCode_;
};

}  // namespace Halvorn::I18n
