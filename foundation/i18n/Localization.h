#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/i18n/II18nConfiguration.h"
#include "foundation/i18n/ILocalization.h"
#include "foundation/i18n/ILocalizationLoader.h"

namespace Halvorn::I18n {

// The localization service: picks the configured language at construction,
// loads its table through the loader and answers texts from it.
class Localization : public ILocalization {
  public:
    // Loads the configured language at once: an empty configured code means
    // the device language; a code the meta table does not list means the
    // default code.
    Localization(std::shared_ptr<II18nConfiguration> configuration,
                 std::shared_ptr<ILocalizationLoader> loader,
                 std::function<SystemLanguage()> deviceLanguage = DeviceSystemLanguage);

    engine::Event<>& LanguageLoadedEvent() override { return localizationLoader->LanguageLoadedEvent(); }
    std::string languageCode() const override;
    std::string defaultLanguageCode() const override { return configuration->defaultLanguageCode(); }
    bool debug() const override { return debug_; }
    void debug(bool value) override { debug_ = value; }
    const std::string* GetLanguageName(const std::string& languageCode) const override {
        return localizationLoader->GetLanguageName(languageCode);
    }
    std::string Get(const std::string& identifier) override;
    void SetReplacementToken(const std::string& token, const std::string& replacementValue) override;
    std::string GetWithReplacementTokens(const std::string& identifier) override;

    // Every word character (letters, marks, decimal digits, connector
    // punctuation) of a UTF-8 text replaced by "*".
    static std::string MaskWordCharacters(const std::string& text);

  private:
    std::size_t IndexOfReplacementTokenDelimiter(const std::string& text, std::size_t startIndex) const;

    std::shared_ptr<ILocalizationLoader> localizationLoader;
    std::shared_ptr<II18nConfiguration> configuration;
    std::map<std::string, std::string> tokenReplacements;
    std::string localizedValueBuilder;
    bool debug_ = false;
    std::string languageCode_;
    std::function<SystemLanguage()> deviceLanguage_;
};

}  // namespace Halvorn::I18n
