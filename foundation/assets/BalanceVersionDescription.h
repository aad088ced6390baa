#pragma once

#include <string>
#include <vector>

#include "foundation/descriptions/Description.h"

namespace Halvorn::AssetManagement {

// The build's balance version (the built-in resource "BalanceVersion"), and
// the asset packs the build carries.
class BalanceVersionDescription : public Descriptions::Description {
  public:
    int balanceVersion = -1;
    std::vector<std::string> assetPacks;
};

}  // namespace Halvorn::AssetManagement
