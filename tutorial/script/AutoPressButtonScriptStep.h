#pragma once

#include <string>

#include "tutorial/script/ScriptStep.h"

namespace Halvorn::UI {
class UITagManager;
}

// Presses the button under a UI tag (inactive tags included) and finishes at once. A tag
// without a button is logged and the step finishes all the same.
class AutoPressButtonScriptStep : public ScriptStep {
  public:
    std::string uiTag;
    Halvorn::UI::UITagManager* uiTagManager = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartScriptStep() override;
};
