#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Halvorn::I18n {

// The game's texts by identifier in the language chosen at start-up, with
// replacement tokens between percent signs and a debug mode that hides every
// localized letter behind asterisks.
class ILocalization : public virtual engine::Object {
  public:
    // Raised after a language table was loaded.
    virtual engine::Event<>& LanguageLoadedEvent() = 0;
    virtual std::string languageCode() const = 0;
    virtual std::string defaultLanguageCode() const = 0;
    virtual bool debug() const = 0;
    virtual void debug(bool value) = 0;
    // The display name of a language code, or nullopt-like empty when unknown.
    virtual const std::string* GetLanguageName(const std::string& languageCode) const = 0;
    virtual std::string Get(const std::string& identifier) = 0;
    virtual void SetReplacementToken(const std::string& token, const std::string& replacementValue) = 0;
    virtual std::string GetWithReplacementTokens(const std::string& identifier) = 0;
};

}  // namespace Halvorn::I18n
