/*
 * Fills a side list with one entry per area of a group and draws one chosen area beside it.
 * SetAreaGroup creates the entries and wires their buttons to DisplayArea, which replaces the
 * current drawing. Both need a service locator to build anything.
 */
#include "meta/views/preview/PreviewAreaGroupView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/views/home/AreaDrawing.h"
#include "meta/views/home/AreaItemDisplay.h"
#include "state/meta_api/AreaItems.h"

void PreviewAreaGroupView::SetAreaGroup(const std::shared_ptr<AreaGroupItem>& group) {
    if (!group || !serviceLocator())
        return;
    const std::vector<std::shared_ptr<AreaItem>> areas = group->areas();
    for (const std::shared_ptr<AreaItem>& area : areas) {
        auto* display = ServiceLocatorExtensions::InstantiatePrefab<AreaItemDisplay>(
            *serviceLocator(), itemDisplayTemplate, entryContainer.Get());
        if (!display)
            continue;
        display->SetObjectToConsume(area);
        if (auto* button = display->GetComponentInChildren<engine::Button>(true)) {
            // The handler goes through a checked reference instead of a bare this, so a click that
            // arrives after the view is gone does nothing.
            const engine::Ref<PreviewAreaGroupView> self(this);
            button->onClick.Add([self, area] {
                if (PreviewAreaGroupView* view = self.Get())
                    view->DisplayArea(area);
            });
        }
    }
    // An empty group leaves the current drawing as it was.
    if (!areas.empty())
        DisplayArea(areas.front());
}

void PreviewAreaGroupView::DisplayArea(const std::shared_ptr<AreaItem>& area) {
    // The previous drawing is torn down before its reference is overwritten, as the handle to it
    // would otherwise be lost.
    AreaDrawing::Destroy(areaRenderer_.Get());
    areaRenderer_ =
        serviceLocator() ? AreaDrawing::Build(*serviceLocator(), area, areaContainer.Get()) : nullptr;
}
