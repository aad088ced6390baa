#pragma once

#include <string>

#include "engine/core/Object.h"
#include "foundation/assets/AssetType.h"

namespace Halvorn::I18n {

// Loads the language tables and the meta table by content address.
class ILocalizationAssetLoader : public virtual engine::Object {
  public:
    // The asset at the address as a T; failures of the content pass unchanged.
    template <class T>
    T* LoadAsset(const std::string& path) {
        return dynamic_cast<T*>(LoadAssetObject(path, AssetManagement::AssetType::Of<T>()));
    }

  protected:
    virtual engine::Object* LoadAssetObject(const std::string& path,
                                            const AssetManagement::AssetType& type) = 0;
};

}  // namespace Halvorn::I18n
