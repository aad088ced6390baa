/*
 * Lists the areas of the active group and opens a preview for a finished one. Enabling runs
 * Refresh, which clears the container and builds a row per area description, with its state taken
 * from the area controller. A click returns through the row's Clicked event to OnEntryClicked,
 * which finds the area item by the description's id and shows the preview. AssignServices must run
 * first, since both methods use the area controller without a check.
 */
#include "meta/views/rooms/MetaRoomsView.h"

#include "engine/scene/GameObject.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/views/preview/PreviewAreaView.h"
#include "meta/views/rooms/MetaRoomEntry.h"
#include "state/meta_api/AreaItems.h"
#include "ui/views/ViewCanvasSyncer.h"
#include "ui/views/ViewManager.h"

std::shared_ptr<AreaGroupItem> MetaRoomsView::areaGroup() const {
    return areaGroupController_ ? areaGroupController_->activeAreaGroup() : nullptr;
}

void MetaRoomsView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    View::AssignServices(serviceLocator);
    areaGroupController_ = serviceLocator.GetService<AreaGroupController>();
    areaController_ = serviceLocator.GetService<AreaController>();
}

void MetaRoomsView::OnEnable() {
    View::OnEnable();
    Refresh();
}

void MetaRoomsView::Refresh() {
    const std::shared_ptr<AreaGroupItem> group = areaGroup();
    // Returns before the container is cleared, so without a group or locator the rows of an
    // earlier refresh stay.
    if (!group || !serviceLocator())
        return;
    const AreaGroupItemDescription* groupDescription = group->itemDescription();
    if (LocalizeTextBase* label = areaGroupLabel.Get())
        label->text(groupDescription->townName);
    // Refresh runs on each enable, and without this step it would append a second set of rows to
    // the first.
    if (engine::Transform* container = entriesContainer.Get())
        SceneObjectUtils::DestroyAllChildren(*container);
    for (const auto& areaRef : groupDescription->areas) {
        const AreaItemDescription* area = areaRef.get();
        if (!area)
            continue;
        const bool unlocked = areaController_->IsAreaUnlocked(*area);
        const bool complete = areaController_->IsAreaCompleted(*area);
        const float progress = areaController_->GetAreaProgress(*area);
        auto* entry = ServiceLocatorExtensions::InstantiatePrefab<MetaRoomEntry>(
            *serviceLocator(), entryTemplate, entriesContainer.Get());
        if (!entry)
            continue;
        // OnEntryClicked identifies the area through this pointer; a row without it ignores
        // clicks.
        entry->areaItemDescription = area;
        entry->SetAreaName(area->areaName);
        entry->SetIsUnlocked(unlocked);
        entry->SetIsComplete(complete);
        // Locked is tested first: an area reported as both locked and complete gets the locked
        // icon.
        entry->SetSpriteReference(!unlocked  ? area->lockedIconReference
                                  : complete ? area->completedIconReference
                                             : area->defaultIconReference);
        entry->SetProgress(progress);
        entry->Clicked.Add(this, &MetaRoomsView::OnEntryClicked);
    }
}

void MetaRoomsView::OnEntryClicked(MetaRoomEntry* entry) {
    if (!entry || !entry->areaItemDescription || !viewManager())
        return;
    const std::shared_ptr<AreaItem> area = areaController_->FindArea(entry->areaItemDescription->Id());
    // A description with no matching area item, or with one that is not complete, opens nothing.
    if (!area || !area->isComplete)
        return;
    viewManager()->Show<PreviewAreaView>(previewAreaViewReference, [this, area](PreviewAreaView* preview) {
        if (ViewCanvasSyncer* syncer = preview->canvasSyncer())
            syncer->SyncTo(*this);
        preview->SetArea(area);
    });
}
