#pragma once

#include <filesystem>
#include <vector>

#include "foundation/assets/content/ContentCatalog.h"

namespace Halvorn::AssetManagement::Content {

// Checks a content bundle the way the game reads it: the catalog, every
// file's hash and JSON, every picture and sound decoded whole, every sprite
// address a data asset names, every link of the description linker with its
// description, and every language table named by the languages meta table.
// Each problem names the address it concerns. The data-asset classes must be
// registered before.
class ContentCheck {
  public:
    static constexpr const char* kLinkerAddress = "BalanceData/DescriptionLinker";
    static constexpr const char* kLocalizationFolder = "BalanceData/Localization/";
    static constexpr const char* kLanguagesMetaName = "LanguagesMeta";

    static std::vector<ContentProblem> Run(const std::filesystem::path& root);
};

}  // namespace Halvorn::AssetManagement::Content
