/*
 * Run notes in switchedOff_ whether its last switch was off, and the cleanup, reached from the
 * script or the destructor, undoes only that.
 */
#include "tutorial/commands/InputStepCommands.h"

#include "engine/ui/EventSystem.h"

SetEventSystemEnabledStepCommand::~SetEventSystemEnabledStepCommand() {
    OnScriptCleanUp();
}

void SetEventSystemEnabledStepCommand::OnScriptCleanUp() {
    engine::EventSystem* live = eventSystem.Get();
    if (switchedOff_ && live && !live->enabled())
        live->SetEnabled(true);
    // Cleared so that a second cleanup, such as the destructor's after the script's, changes
    // nothing.
    switchedOff_ = false;
}

void SetEventSystemEnabledStepCommand::AssignServices(Halvorn::IServiceLocator& locator) {
    (void)locator;
    eventSystem = engine::EventSystem::current();
}

void SetEventSystemEnabledStepCommand::Run() {
    engine::EventSystem* live = eventSystem.Get();
    if (!live)
        return;
    live->SetEnabled(enabled);
    switchedOff_ = !enabled;
}
