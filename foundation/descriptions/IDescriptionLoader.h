#pragma once

#include <string>

#include "engine/core/Object.h"
#include "foundation/descriptions/Description.h"

namespace Halvorn::Descriptions {

// Loads one description asset by its content address.
class IDescriptionLoader : public virtual engine::Object {
  public:
    // The description at the address when it is a T, else null.
    template <class T>
    const T* LoadDescription(const std::string& path) {
        return dynamic_cast<const T*>(LoadDescriptionAsset(path));
    }

    // The description at the address whatever its class, or null when the
    // content has none there.
    virtual const Description* LoadDescriptionAsset(const std::string& path) = 0;
};

}  // namespace Halvorn::Descriptions
