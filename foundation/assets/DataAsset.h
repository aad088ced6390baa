#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Halvorn::AssetManagement {

// Base of every data asset read from content (balance data, language tables,
// the description linker). The content package names it after its file and
// calls OnAfterDeserialize, then OnEnable, once its fields are read.
class DataAsset : public virtual engine::Object {
  public:
    std::string name;

    virtual void OnAfterDeserialize() {}
    virtual void OnEnable() {}
};

// A text file of the content, handed out whole ("buildnumber").
class TextAsset : public virtual engine::Object {
  public:
    std::string name;
    std::string text;
};

}  // namespace Halvorn::AssetManagement
