#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/locator/IServiceConsumer.h"

namespace Halvorn::UI {
class UITag;
class UITagManager;
}  // namespace Halvorn::UI

// A small action a tutorial step runs when it starts or when it finishes: switch what the
// player may touch, show or hide tagged controls, start dialogue, grant items. Commands are
// plain records configured inside the script template; the owning step gives them services
// when the template is instantiated and runs them in list order.
class StepCommand : public engine::Object, public Halvorn::IServiceConsumer {
  public:
    // Takes nothing by default.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override { (void)serviceLocator; }
    virtual void Run() = 0;
    // The script that holds the command is being cleaned up (its tutorial is over): a command
    // that changed something meant to last only while the script runs puts it back here.
    virtual void OnScriptCleanUp() {}
};

// A command that acts on every UI tag carrying one of its names, inactive tags included.
class UITagStepCommand : public StepCommand {
  public:
    std::vector<std::string> uiTagNames;
    Halvorn::UI::UITagManager* uiTagManager = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // For each name in order, each live tag of that name in the manager's order: HandleUITag,
    // then Refresh of the tag's refreshable component, when it has one. A tag named twice is
    // handled twice.
    void Run() override;
    virtual void HandleUITag(Halvorn::UI::UITag& tag) = 0;
};
