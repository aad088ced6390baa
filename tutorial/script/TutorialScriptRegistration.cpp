#include "tutorial/script/TutorialScriptRegistration.h"

#include "engine/reflection/Reflect.h"
#include "tutorial/commands/StepCommand.h"
#include "tutorial/script/GroupScriptStep.h"
#include "tutorial/script/ScriptStep.h"
#include "tutorial/script/TutorialScriptManager.h"

void RegisterTutorialScriptTypes() {
    static const bool registered = [] {
        engine::ReflectEnumMembers<TutorialAnalyticsStepName>("TutorialAnalyticsStepName");
        engine::ReflectEnum<ScriptReplaySetting>("ScriptReplaySetting")
            .Value("FIRST_PLAY_ONLY", ScriptReplaySetting::FIRST_PLAY_ONLY)
            .Value("REPLAY_ONLY", ScriptReplaySetting::REPLAY_ONLY)
            .Value("ALWAYS", ScriptReplaySetting::ALWAYS);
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
        engine::Reflect<TutorialScriptManager>("TutorialScriptManager, GameLogic")
            .Base<engine::Component>()
            .Field("scriptStep", &TutorialScriptManager::scriptStep)
            .Field("inputBlockingLayer", &TutorialScriptManager::inputBlockingLayer);
        return true;
    }();
    (void)registered;
}
