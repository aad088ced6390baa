#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Halvorn::UI {

class UITag;

// Knows every live UI tag, in registration order, so that the first tag of a
// name is always the one registered first. Destroyed tags are dropped at the
// next search.
class UITagManager : public engine::Object {
  public:
    void Add(UITag* tag);
    void Remove(UITag* tag);

    // The tags carrying the name; only active and enabled ones unless includeInactive.
    std::vector<UITag*> FindUITags(const std::string& tagName, bool includeInactive);
    UITag* FindUITag(const std::string& tagName, bool includeInactive);
    // The first such tag on the root or below it.
    UITag* FindUITagInHierarchy(const std::string& tagName, const engine::Transform& root,
                                bool includeInactive);
    // Activates or deactivates the object of every tag of the name, inactive ones included.
    void SetUIActive(const std::string& tagName, bool visible);
    // False without an active and enabled tag of the name, else whether the
    // first one's own object is active.
    bool IsUIActive(const std::string& tagName);

    // The tags held now, destroyed ones included until the next search.
    std::size_t size() const { return tags_.size(); }

  private:
    // Stops at the first tag for which visit returns false.
    void Visit(const std::string& tagName, bool includeInactive, const std::function<bool(UITag&)>& visit);
    void PurgeDestroyed();

    struct Entry {
        UITag* tag;
        engine::Ref<UITag> alive;
    };
    std::vector<Entry> tags_;
};

}  // namespace Halvorn::UI
