/*
 * Hands out a reader that fills an already created asset from its JSON object and turns a mapper
 * exception into a false return with its message.
 */
#include "foundation/assets/content/MappedDataAssetReader.h"

#include <exception>
#include <memory>

#include "foundation/json/JsonSerializer.h"

namespace Halvorn::AssetManagement::Content {

DataAssetClass::Reader MappedDataAssetReader() {
    // The lambda captures nothing, and its static mapper is built at the first read.
    return [](DataAsset& asset, const MiniJSON::JsonObject& fields, std::string& error) {
        // Content is read on the main thread; one mapper serves every asset.
        static MiniJSON::JsonSerializer serializer(std::make_shared<MiniJSON::JsonConverterResolver>(
            MiniJSON::JsonSerializer::GameConverters(nullptr)));
        try {
            serializer.Populate(&asset, &fields);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    };
}

}  // namespace Halvorn::AssetManagement::Content
