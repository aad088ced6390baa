/*
 * Turns a tap on a tutorial overlay into a press of the tagged button beneath it. The target comes
 * from the tag lookup shared with the spotlight, and the step to finish is found once, among the
 * parents, in Awake.
 */
#include "tutorial/overlays/TutorialButtonPrompt.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/IServiceLocator.h"
#include "tutorial/overlays/TutorialSpotlight.h"
#include "tutorial/script/ScriptStep.h"
#include "ui/tags/UITagManager.h"

void TutorialButtonPrompt::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    tagManager = serviceLocator.GetService<Halvorn::UI::UITagManager>();
}

void TutorialButtonPrompt::Awake() {
    OverlayRectTransform::Awake();
    scriptStep = GetComponentInParent<ScriptStep>(true);
}

engine::RectTransform* TutorialButtonPrompt::FindTarget() {
    return FindTaggedRect(tagManager, targetUITag);
}

void TutorialButtonPrompt::OnPointerClick(engine::PointerEventData& data) {
    (void)data;
    if (finishStep) {
        if (scriptStep)
            scriptStep->Finish();
        else
            engine::Log::Error("A prompt that finishes its step has no step above it.", name());
    }
    // The target is read after the step has finished; if there is none by then, the step still
    // counts as finished and nothing is pressed.
    if (engine::RectTransform* target = targetTransform())
        engine::EventSystem::ExecuteSubmit(target->gameObject());
}
