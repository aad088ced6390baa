#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/i18n/ILocalization.h"
#include "foundation/i18n/SystemLanguage.h"

// The static holder of the localization service, for code that is not
// injected. Constructing a holder stores the service; the holder keeps nothing.
class Localization {
  public:
    explicit Localization(std::shared_ptr<Halvorn::I18n::ILocalization> localization);
    static Halvorn::I18n::ILocalization* instance();

  private:
    static std::shared_ptr<Halvorn::I18n::ILocalization>& Stored();
};

// Small helpers over the static holder; nothing in the game calls them.
struct LocalizationUtils {
    static Halvorn::I18n::SystemLanguage GetSystemLanguageFromCode(const std::string& isoCode);
    static std::vector<std::string> GetBatchLocalization(const std::vector<std::string>& ids);
    // Display names of the codes; currentIndex is the index of the current code, or -1.
    static std::vector<std::string> GetLanguageNames(const std::vector<std::string>& languageIsoCodes,
                                                     int& currentIndex);
};
