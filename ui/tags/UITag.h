#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

namespace Halvorn::UI {

class UITagManager;

// Gives a piece of the UI one or more names, so code that knows nothing of a
// screen's structure can find it (tutorial steps, spotlights, flying
// rewards). A tag is known once its object has been given services.
class UITag : public engine::Cloneable<UITag>, public Halvorn::IServiceConsumer {
  public:
    UITag() { receivesFrameCalls_ = false; }
    explicit UITag(std::vector<std::string> names) : tags(std::move(names)) { receivesFrameCalls_ = false; }
    UITag(const UITag& other) : Cloneable(other), tags(other.tags) {}

    std::vector<std::string> tags;
    UITagManager* tagManager() const;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // Names compare exactly (ordinal, case-sensitive).
    bool Contains(const std::string& tag) const;
    bool ContainsAny(const std::vector<std::string>& names) const;

    void OnDestroy() override;
    ~UITag() override;

  private:
    engine::Ref<UITagManager> tagManager_;
};

}  // namespace Halvorn::UI
