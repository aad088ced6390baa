#pragma once

#include <string>

#include "engine/core/Object.h"
#include "foundation/i18n/SystemLanguage.h"

namespace Halvorn::I18n {

// Where the language choice and the token syntax come from.
class II18nConfiguration : public virtual engine::Object {
  public:
    virtual char replacementTokenDelimiter() const = 0;
    virtual std::string replacementTokenDelimiterString() const = 0;
    virtual std::string escapedReplacementTokenDelimiter() const = 0;
    virtual std::string languageCode() const = 0;
    virtual std::string defaultLanguageCode() const = 0;
    virtual std::string GetLanguageCode(SystemLanguage language) const = 0;
};

}  // namespace Halvorn::I18n
