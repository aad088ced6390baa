#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Halvorn::I18n {

// Loads language tables and answers texts of the table last loaded.
class ILocalizationLoader : public virtual engine::Object {
  public:
    virtual engine::Event<>& LanguageLoadedEvent() = 0;
    // The meta table's display name of a code, or null when it has none.
    virtual const std::string* GetLanguageName(const std::string& languageCode) const = 0;
    virtual std::string GetLanguageValue(const std::string& identifier) = 0;
    virtual void LoadLanguage(const std::string& languageCode) = 0;
};

}  // namespace Halvorn::I18n
