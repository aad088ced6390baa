/*
 * Turns a catalog entry for a template file into the name of a prefab that builds it. On the first
 * call for a file, its verified text is parsed, the result is remembered and a build function is
 * registered; later calls return the name at once. Problems in reading go back through `error`,
 * while those of a later build are logged and give null.
 */
#include "foundation/templates/TemplateLibrary.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/scene/PrefabRegistry.h"

namespace Halvorn::Templates {

using AssetManagement::Content::CatalogEntry;
using AssetManagement::Content::ContentCatalog;
using AssetManagement::Content::ContentProblem;

std::shared_ptr<const TemplateFile> TemplateLibrary::Read(const ContentCatalog& catalog,
                                                          const CatalogEntry& entry, std::string& error) {
    ContentProblem problem;
    const std::optional<std::string> text = catalog.ReadVerified(entry, &problem);
    if (!text) {
        error = entry.target + ": " + problem.message;
        return nullptr;
    }
    return TemplateFile::Read(*text, entry.target, error);
}

std::optional<std::string> TemplateLibrary::PrefabOf(const ContentCatalog& catalog, const CatalogEntry& entry,
                                                     std::string& error) {
    if (!entry.IsTemplateFile()) {
        error = entry.key + ": not a template file";
        return std::nullopt;
    }
    // Prefabs are registered from the main thread only, as every registration.
    static std::map<std::string, std::shared_ptr<const TemplateFile>> read;
    const std::string prefab = "file:" + entry.target + "#" + entry.sha256;
    if (read.count(prefab))
        return prefab;
    std::shared_ptr<const TemplateFile> file = Read(catalog, entry, error);
    // Nothing is remembered on failure, so the next call reads the file again.
    if (!file)
        return std::nullopt;
    read.emplace(prefab, file);
    // The captured pointer keeps the parsed file alive for as long as the function is registered.
    // Each call needs its own error string, since the caller's `error` may be gone by then.
    engine::PrefabRegistry::Register(prefab, [file]() -> std::unique_ptr<engine::GameObject> {
        std::string buildError;
        std::unique_ptr<engine::GameObject> tree = file->Build(buildError);
        if (!tree)
            engine::Log::Error(buildError, "Templates");
        return tree;
    });
    return prefab;
}

}  // namespace Halvorn::Templates
