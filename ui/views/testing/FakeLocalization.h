/*
 * Stands in for the localization service in tests: lookups read straight from the public map, so a
 * test fills `texts` and sees the change at the next call. The language is fixed to "en", and
 * `loaded` is raised only by whoever holds the fake.
 */
#pragma once

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "foundation/i18n/ILocalization.h"

namespace ui_testing {

// Texts from a map; a missing identifier answers itself.
class FakeLocalization : public Halvorn::I18n::ILocalization {
  public:
    std::map<std::string, std::string> texts;
    engine::Event<> loaded;

    engine::Event<>& LanguageLoadedEvent() override { return loaded; }
    std::string languageCode() const override { return "en"; }
    std::string defaultLanguageCode() const override { return "en"; }
    bool debug() const override { return false; }
    void debug(bool) override {}
    const std::string* GetLanguageName(const std::string&) const override { return nullptr; }
    std::string Get(const std::string& identifier) override {
        const auto it = texts.find(identifier);
        return it == texts.end() ? identifier : it->second;
    }
    void SetReplacementToken(const std::string&, const std::string&) override {}
    // Tokens are not replaced: a text with placeholders comes back as it stands in the map.
    std::string GetWithReplacementTokens(const std::string& identifier) override { return Get(identifier); }
};

}  // namespace ui_testing
