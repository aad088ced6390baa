/*
 * Finds the rectangle an overlay should frame by looking up a UI tag by name. The lookup is a free
 * function because the button prompt uses it too. Null means no manager, no active tag, or a tag
 * without a RectTransform.
 */
#include "tutorial/overlays/TutorialSpotlight.h"

#include "engine/ui/RectTransform.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

engine::RectTransform* FindTaggedRect(Halvorn::UI::UITagManager* tagManager, const std::string& tagName) {
    if (!tagManager)
        return nullptr;
    Halvorn::UI::UITag* tag = tagManager->FindUITag(tagName, false);
    return tag ? dynamic_cast<engine::RectTransform*>(tag->transform()) : nullptr;
}

void TutorialSpotlight::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    tagManager = serviceLocator.GetService<Halvorn::UI::UITagManager>();
}

engine::RectTransform* TutorialSpotlight::FindTarget() {
    return FindTaggedRect(tagManager, targetUITag);
}
