#pragma once

#include <string>

#include "engine/core/Object.h"
#include "foundation/assets/DataAssetRegistry.h"

namespace Halvorn::Descriptions {

// One entry of the linker: a description's id, the content address of its
// asset and the name of its class.
class DescriptionLink : public virtual engine::Object {
  public:
    int Id = 0;
    std::string Path;
    std::string typeName;
    // A class set in code; nothing in the game sets it.
    const AssetManagement::DataAssetClass* type = nullptr;

    // `type` when set; otherwise the description class registered under
    // `typeName`, looked up anew at every call; null when the name is empty,
    // unknown, or names a class that is not a description.
    const AssetManagement::DataAssetClass* Type() const;
};

}  // namespace Halvorn::Descriptions
