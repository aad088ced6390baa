#pragma once

#include <memory>

#include "foundation/assets/content/AssetReference.h"
#include "foundation/descriptions/Description.h"

namespace Halvorn {
class IServiceLocator;
}
class HintTrigger;
class IHint;
class IHintHandler;
class TutorialScriptManager;

// One hint of the board, as balance data: it makes the trigger that watches for the hint's
// situation, and the handler that runs the hint once it was triggered.
class HintDescription : public Halvorn::Descriptions::Description {
  public:
    virtual std::unique_ptr<HintTrigger> CreateTrigger(Halvorn::IServiceLocator& serviceLocator) const = 0;
    // The hint must be of this description's own family (an invalid-cast error otherwise).
    virtual std::unique_ptr<IHintHandler> CreateHandler(std::shared_ptr<IHint> hint,
                                                        Halvorn::IServiceLocator& serviceLocator) const = 0;
};

// A hint whose look is a script template of its own. No hint of the game is one.
class TemplateHintDescription : public HintDescription {
  public:
    Halvorn::AssetManagement::AssetReference templateReference;

    // The template made with services; its script manager, or none when it has none.
    TutorialScriptManager* InstantiateTemplate(Halvorn::IServiceLocator& serviceLocator) const;
};
