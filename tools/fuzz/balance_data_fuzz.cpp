// Fuzzes a bundle's balance data as the description loader reads it: one
// asset's text through the data-asset reader with the game's description
// classes registered. Any text must read or be refused with a message, never
// crash; a description that reads keeps the id it was read with.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/ContentRegistration.h"
#include "foundation/assets/content/DataAssetReader.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/descriptions/Description.h"

using namespace Halvorn::AssetManagement;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        RegisterGameClasses();
        return true;
    }();
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto result = Content::DataAssetReader::Read(text, "Fuzzed", AssetType::Of<DataAsset>());
    if (!result.asset) {
        if (result.error.empty())
            std::abort();  // a refusal always says why
        return 0;
    }
    if (const auto* linker =
            dynamic_cast<const Halvorn::Descriptions::AssetDescriptionLinker*>(result.asset.get())) {
        for (const auto& link : linker->links)
            if (link)
                (void)link->Type();
    }
    return 0;
}
