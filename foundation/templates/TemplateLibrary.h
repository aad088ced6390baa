#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/assets/content/ContentCatalog.h"
#include "foundation/templates/TemplateFile.h"

namespace Halvorn::Templates {

// The template files of the content catalog, each read and checked once and
// then built through the prefab registry like a code template, so that
// instantiation has one path for both.
class TemplateLibrary {
  public:
    // The prefab name that builds the template file of `entry` (a catalog
    // template whose target is a ".json" file). The first call for a file (by
    // its path and hash, so an updated file is read anew) reads, checks and
    // registers it. nullopt, with `error` naming the file, the node and the
    // field, when the file cannot be read or does not build.
    static std::optional<std::string> PrefabOf(const AssetManagement::Content::ContentCatalog& catalog,
                                               const AssetManagement::Content::CatalogEntry& entry,
                                               std::string& error);

    // Reads and checks the template file of `entry`, without caching it.
    static std::shared_ptr<const TemplateFile> Read(const AssetManagement::Content::ContentCatalog& catalog,
                                                    const AssetManagement::Content::CatalogEntry& entry,
                                                    std::string& error);
};

}  // namespace Halvorn::Templates
