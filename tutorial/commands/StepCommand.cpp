/*
 * A tag command searches for its tags on each run, not when it gets its services, so the names are
 * matched against the tags known at that time. The subclass supplies only the change made to one
 * tag.
 */
#include "tutorial/commands/StepCommand.h"

#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/displays/IRefreshable.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

void UITagStepCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    uiTagManager = serviceLocator.GetService<Halvorn::UI::UITagManager>();
}

void UITagStepCommand::Run() {
    if (!uiTagManager)
        return;
    for (const std::string& name : uiTagNames) {
        // A snapshot: handling a tag may hide it, which must not change the walk.
        for (Halvorn::UI::UITag* tag : uiTagManager->FindUITags(name, true)) {
            HandleUITag(*tag);
            // Refreshing after the handling lets the component pick up the change just made.
            if (auto* refreshable = tag->gameObject()->GetComponent<IRefreshable>())
                refreshable->Refresh();
        }
    }
}
