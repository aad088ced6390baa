/*
 * Puts one area's name in a label and its drawing in a container, replacing the drawing shown
 * before.
 */
#include "meta/views/preview/PreviewAreaView.h"

#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/views/home/AreaDrawing.h"
#include "state/meta_api/AreaItems.h"

void PreviewAreaView::SetArea(std::shared_ptr<AreaItem> area) {
    // A null area leaves the name and drawing already shown untouched.
    if (!area)
        return;
    if (LocalizeTextBase* label = areaNameLabel.Get())
        label->text(area->itemDescription()->areaName);
    AreaDrawing::Destroy(areaRenderer_.Get());
    areaRenderer_ =
        serviceLocator() ? AreaDrawing::Build(*serviceLocator(), area, areaContainer.Get()) : nullptr;
}
