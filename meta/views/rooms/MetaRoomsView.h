#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "foundation/assets/content/AssetReference.h"
#include "ui/views/View.h"

class AreaController;
class AreaGroupController;
class AreaGroupItem;
class LocalizeTextBase;
class MetaRoomEntry;

namespace engine {
class Transform;
}

// The areas of the active group with their state and progress; a complete
// area opens its preview.
class MetaRoomsView : public View {
  public:
    engine::Ref<LocalizeTextBase> areaGroupLabel;
    engine::Ref<engine::Transform> entriesContainer;
    // The entry's template (a prefab name).
    std::string entryTemplate;
    Halvorn::AssetManagement::AssetReference previewAreaViewReference;

    std::shared_ptr<AreaGroupItem> areaGroup() const;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
    void Refresh();

  private:
    void OnEntryClicked(MetaRoomEntry* entry);

    engine::Ref<AreaGroupController> areaGroupController_;
    engine::Ref<AreaController> areaController_;
};
