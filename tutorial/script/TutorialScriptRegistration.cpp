/*
 * Describes the script types to reflection, once per process: dialogue data first, then
 * enumerations, the step base with its kinds, and finally the script manager. Each entry ties a
 * type name and field names to C++ members, and Base links a kind to the fields it inherits. The
 * strings are what script templates refer to, so a C++ member can be renamed freely, but changing
 * its string breaks the templates that use it.
 */
#include "tutorial/script/TutorialScriptRegistration.h"

#include "engine/anim/Animation.h"
#include "engine/reflection/Reflect.h"
#include "tutorial/commands/StepCommand.h"
#include "tutorial/dialogue/DialogueRegistration.h"
#include "tutorial/script/AutoPressButtonScriptStep.h"
#include "tutorial/script/BoardScriptSteps.h"
#include "tutorial/script/DialogueScriptSteps.h"
#include "tutorial/script/GroupScriptStep.h"
#include "tutorial/script/ScriptStep.h"
#include "tutorial/script/TutorialAnalyticsStepData.h"
#include "tutorial/script/TutorialScriptManager.h"
#include "tutorial/script/WaitForViewScriptStep.h"
#include "tutorial/script/WaitScriptSteps.h"

void RegisterTutorialScriptTypes() {
    // The initializer of a function-local static runs on the first call only, which is why
    // repeated calls register nothing twice.
    static const bool registered = [] {
        RegisterDialogueDataAssets();
        // Takes the member names from the named enum itself, so a new analytics step needs no
        // change here.
        engine::ReflectEnumMembers<TutorialAnalyticsStepName>("TutorialAnalyticsStepName");
        engine::Reflect<TutorialAnalyticsStepData>("TutorialAnalyticsStepData")
            .Base<DialogueStepData>()
            .Field("analyticsStartEventName", &TutorialAnalyticsStepData::analyticsStartEventName)
            .Field("analyticsEndEventName", &TutorialAnalyticsStepData::analyticsEndEventName);
        // A plain enum without a name list, so each value is spelled out and a new one must be
        // added by hand.
        engine::ReflectEnum<ScriptReplaySetting>("ScriptReplaySetting")
            .Value("FIRST_PLAY_ONLY", ScriptReplaySetting::FIRST_PLAY_ONLY)
            .Value("REPLAY_ONLY", ScriptReplaySetting::REPLAY_ONLY)
            .Value("ALWAYS", ScriptReplaySetting::ALWAYS);
        // Lists what a template may set. parent, analyticsSuite and the running state are left out
        // because they are filled in at run time.
        engine::Reflect<ScriptStep>("ScriptStep, GameLogic")
            .Base<engine::Component>()
            .Field("replaySetting", &ScriptStep::replaySetting)
            .Field("analyticsStartEventName", &ScriptStep::analyticsStartEventName)
            .Field("analyticsEndEventName", &ScriptStep::analyticsEndEventName)
            .Field("skipUsed", &ScriptStep::skipUsed)
            .Field("executeInSkip", &ScriptStep::executeInSkip)
            .Field("blockOtherInputs", &ScriptStep::blockOtherInputs)
            .Field("autoComplete", &ScriptStep::autoComplete)
            .Field("startCommands", &ScriptStep::startCommands)
            .Field("endCommands", &ScriptStep::endCommands);
        engine::Reflect<GroupScriptStep>("GroupScriptStep, GameLogic")
            .Base<ScriptStep>()
            .Field("repeatable", &GroupScriptStep::repeatable);
        engine::Reflect<WaitForSecondsScriptStep>("WaitForSecondsScriptStep, GameLogic")
            .Base<ScriptStep>()
            .Field("duration", &WaitForSecondsScriptStep::duration);
        engine::Reflect<WaitForAnimationScriptStep>("WaitForAnimationScriptStep, GameLogic")
            .Base<ScriptStep>()
            .Field("animation", &WaitForAnimationScriptStep::animation);
        // Adds no fields of its own, but still needs an entry so that a template can name the
        // kind.
        engine::Reflect<WaitForTaskCompletedScriptStep>("WaitForTaskCompletedScriptStep, GameLogic")
            .Base<ScriptStep>();
        engine::Reflect<WaitForTaskRewardsToCompleteScriptStep>(
            "WaitForTaskRewardsToCompleteScriptStep, GameLogic")
            .Base<ScriptStep>();
        engine::Reflect<WaitForBoardDisplayScriptStep>("WaitForBoardDisplayScriptStep, GameLogic")
            .Base<ScriptStep>();
        engine::Reflect<WaitForMergeScriptStep>("WaitForMergeScriptStep, GameLogic")
            .Base<ScriptStep>()
            .Field("mergeableItemDescription", &WaitForMergeScriptStep::mergeableItemDescription)
            .Field("filterForCells", &WaitForMergeScriptStep::filterForCells)
            .Field("cells", &WaitForMergeScriptStep::cells);
        // The concrete view waits are registered, not the class template between them and
        // ScriptStep. That template has only run-time state, so naming ScriptStep as the base
        // loses no field.
        engine::Reflect<WaitForInfoOverlayScriptStep>("WaitForInfoOverlayScriptStep, GameLogic")
            .Base<ScriptStep>();
        engine::Reflect<WaitForTasksViewScriptStep>("WaitForTasksViewScriptStep, GameLogic")
            .Base<ScriptStep>();
        engine::Reflect<DialogueScriptStep>("DialogueScriptStep, GameLogic")
            .Base<ScriptStep>()
            .Field("dialogueSequence", &DialogueScriptStep::dialogueSequence);
        engine::Reflect<WaitForDialogueScriptStep>("WaitForDialogueScriptStep, GameLogic").Base<ScriptStep>();
        engine::Reflect<AutoPressButtonScriptStep>("AutoPressButtonScriptStep, GameLogic")
            .Base<ScriptStep>()
            .Field("uiTag", &AutoPressButtonScriptStep::uiTag);
        // Only the two references set in the template are listed; tutorialManager and tutorial are
        // not template data.
        engine::Reflect<TutorialScriptManager>("TutorialScriptManager, GameLogic")
            .Base<engine::Component>()
            .Field("scriptStep", &TutorialScriptManager::scriptStep)
            .Field("inputBlockingLayer", &TutorialScriptManager::inputBlockingLayer);
        return true;
    }();
    (void)registered;
}
