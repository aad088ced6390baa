// Fuzzes the two catalog readers of the content: the bundle's catalog.json
// and the catalog a content server publishes. Any text must read or be
// refused without a crash; every entry a catalog keeps has a canonical key,
// and no file it names resolves outside the content folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/assets/content/ContentCatalog.h"
#include "foundation/assets/utils/AssetBundleUtils.h"
#include "foundation/bundles/RemoteCatalog.h"

using namespace Halvorn::AssetManagement;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)RemoteCatalog::Parse(text, &error);

    static const std::filesystem::path root = "/nonexistent/ostrel-fuzz-bundle";
    std::vector<Content::ContentProblem> problems;
    const auto catalog = Content::ContentCatalog::Parse(text, root, &problems);
    if (!catalog)
        return 0;
    for (const auto* section : {&catalog->assets(), &catalog->resources()}) {
        for (const auto& [key, entry] : *section) {
            if (!Utils::AssetBundleUtils::IsCanonicalKey(key))
                std::abort();
            if (const auto file = catalog->ResolveFile(entry)) {
                const auto inside = file->lexically_relative(catalog->root());
                if (inside.empty() || *inside.begin() == "..")
                    std::abort();
            }
        }
    }
    return 0;
}
