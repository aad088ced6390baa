/*
 * Presses a tagged button from within the step's own start and then finishes, so the step needs no
 * later event.
 */
#include "tutorial/script/AutoPressButtonScriptStep.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"
#include "ui/widgets/SingleTouchButton.h"

void AutoPressButtonScriptStep::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ScriptStep::AssignServices(serviceLocator);
    uiTagManager = serviceLocator.GetService<Halvorn::UI::UITagManager>();
}

void AutoPressButtonScriptStep::StartScriptStep() {
    ScriptStep::StartScriptStep();
    // The base start can leave the step not running, and then nothing may be pressed.
    if (!isRunning())
        return;
    Halvorn::UI::UITag* tag = uiTagManager ? uiTagManager->FindUITag(uiTag, true) : nullptr;
    auto* button = tag ? tag->GetComponent<SingleTouchButton>() : nullptr;
    if (button)
        button->ScriptedClick();
    else
        engine::Log::Error(
            "A tutorial step presses the button under the tag '" + uiTag + "', but there is none.",
            "Tutorial");
    // Finishing comes last, so the button's handlers run while this step is still the running one.
    Finish();
}
