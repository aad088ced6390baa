#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/assets/DataAsset.h"
#include "foundation/assets/content/ContentCatalog.h"

namespace Halvorn::Descriptions {
class Description;
}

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

    // A linked description by id (null when the linker names none or it does not read).
    using DescriptionLookup = std::function<const Descriptions::Description*(int id)>;
    // A rule that balance data must keep beyond reading: given one linked description and a
    // lookup of the others, it answers what is wrong, or an empty text.
    using DescriptionRule =
        std::function<std::string(const Descriptions::Description&, const DescriptionLookup&)>;
    // Layers above register the rules of their classes; every later Run checks every linked
    // description against each of them.
    static void AddDescriptionRule(DescriptionRule rule);

    // The templates a description names, as (field, template address) pairs: each address must be
    // a template of the catalog ("Tutorials/Tut_Welcome" is the key
    // "Assets/AssetBundles/Tutorials/Tut_Welcome.prefab").
    using TemplateReferences =
        std::function<std::vector<std::pair<std::string, std::string>>(const Descriptions::Description&)>;
    // Layers above register what their classes name; every later Run checks every linked
    // description's addresses.
    static void AddTemplateReferences(TemplateReferences references);

    // A rule that every data asset of the bundle that reads must keep (balance content that is
    // not a linked description, such as a dialogue sequence): what is wrong with it, or an empty
    // text.
    using AssetRule = std::function<std::string(const DataAsset&)>;
    static void AddAssetRule(AssetRule rule);
};

}  // namespace Halvorn::AssetManagement::Content
