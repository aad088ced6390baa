#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

class AreaGroupController;
class AreaGroupItemDescription;

namespace Halvorn::I18n {
class ILocalization;
}
namespace engine {
class TextGraphic;
class Transform;
}  // namespace engine

// The town's tooltip over one group: its name, and either the text of a
// finished group or the way from the group before to the one after.
class TownViewEntryTooltip : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    TownViewEntryTooltip() { receivesFrameCalls_ = false; }

    std::string completedDescription;
    std::string uncompletedDescription;
    engine::Ref<engine::TextGraphic> titleLabel;
    engine::Ref<engine::TextGraphic> descriptionLabel;
    engine::Ref<engine::Transform> tooltipPivot;
    const AreaGroupItemDescription* areaGroupDescription = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;

    // Puts the pivot at the target's world position (the index is not used).
    void SetTarget(int index, const engine::Transform& target);
    void ShowTooltip();
    void HideTooltip();

  private:
    engine::Ref<AreaGroupController> areaGroupController_;
    Halvorn::I18n::ILocalization* localization_ = nullptr;
};
