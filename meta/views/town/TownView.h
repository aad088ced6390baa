#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "ui/views/View.h"

class AreaGroupController;
class AreaGroupItemDescription;
class TownDescription;
class TownViewEntry;
class TownViewEntryTooltip;

namespace engine {
class Transform;
}

// The town: every area group with its state and how much of it is done. A
// complete group asks for its preview, any other is selected.
class TownView : public View {
  public:
    engine::Event<const AreaGroupItemDescription*> PreviewAreaGroup;
    engine::Event<const AreaGroupItemDescription*> AreaSelected;

    engine::Ref<engine::Transform> entriesContainer;
    // The entry's template (a prefab name).
    std::string entryTemplate;
    engine::Ref<TownViewEntryTooltip> tooltip;
    // Given by the main-menu flow.
    const TownDescription* town = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
    void Refresh();

  private:
    void OnEntryClicked(TownViewEntry* entry);
    void OnEntryTooltipClicked(TownViewEntry* entry);

    engine::Ref<AreaGroupController> areaGroupController_;
};
