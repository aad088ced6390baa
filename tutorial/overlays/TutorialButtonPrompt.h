#pragma once

#include <string>

#include "engine/ui/EventData.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/overlays/OverlayRectTransform.h"

namespace Halvorn::UI {
class UITagManager;
}
class ScriptStep;

// A prompt over a tagged button: it follows the first active tag of the name, and a tap on it
// finishes the step it belongs to (unless finishStep is off) and then presses the button below,
// as if the player had tapped the button itself.
class TutorialButtonPrompt : public OverlayRectTransform,
                             public engine::IPointerClickHandler,
                             public Halvorn::IServiceConsumer {
  public:
    std::string targetUITag;
    bool finishStep = true;
    Halvorn::UI::UITagManager* tagManager = nullptr;
    ScriptStep* scriptStep = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // The overlay's creation, then the nearest step among the parents is remembered.
    void Awake() override;
    void OnPointerClick(engine::PointerEventData& data) override;

  protected:
    engine::RectTransform* FindTarget() override;
};
