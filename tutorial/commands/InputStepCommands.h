#pragma once

#include <string>

#include "engine/core/Object.h"
#include "tutorial/commands/StepCommand.h"

namespace engine {
class EventSystem;
}

// Switches all touch input to the interface off or on: the event system that is current when
// the command is given its services. One that this command switched off is switched on again
// when its script is cleaned up (or the command goes), so a skipped script never leaves the
// game deaf.
class SetEventSystemEnabledStepCommand : public StepCommand {
  public:
    SetEventSystemEnabledStepCommand() = default;
    SetEventSystemEnabledStepCommand(const SetEventSystemEnabledStepCommand&) = delete;
    SetEventSystemEnabledStepCommand& operator=(const SetEventSystemEnabledStepCommand&) = delete;
    ~SetEventSystemEnabledStepCommand() override;

    bool enabled = false;
    engine::Ref<engine::EventSystem> eventSystem;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Run() override;
    void OnScriptCleanUp() override;

  private:
    bool switchedOff_ = false;
};

// Does nothing: a note in a script.
class DebugLogStepCommand : public StepCommand {
  public:
    std::string message;
    void Run() override {}
};
