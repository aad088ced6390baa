/*
 * Passes a tap on to the tooltip manager, which opens the linked tooltip and closes the one open
 * before.
 */
#include "ui/tooltips/TooltipClickTrigger.h"

#include "foundation/locator/IServiceLocator.h"
#include "ui/tooltips/Tooltip.h"
#include "ui/tooltips/TooltipManager.h"
#include "ui/widgets/PointerClickFrame.h"

void TooltipClickTrigger::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    tooltipManager_ = serviceLocator.GetService<TooltipManager>();
}

void TooltipClickTrigger::OnPointerClick(engine::PointerEventData&) {
    if (!PointerClickFrame::RegisterPointerClick())
        return;
    TooltipManager* manager = tooltipManager_.Get();
    // A tap without a linked tooltip or manager does nothing, though it has already registered as
    // the frame's click.
    if (Tooltip* target = tooltip.Get(); manager && target)
        manager->Activate(*target);
}
