#pragma once

#include <string>

#include "foundation/locator/IServiceConsumer.h"
#include "ui/overlays/OverlayRectTransform.h"

namespace Halvorn::UI {
class UITagManager;
}

// Frames the first active UI tag of a name: the hole of a tutorial's dimming follows the tagged
// control wherever it is drawn. Without such a tag it stays where it is and asks again each frame.
class TutorialSpotlight : public OverlayRectTransform, public Halvorn::IServiceConsumer {
  public:
    std::string targetUITag;
    Halvorn::UI::UITagManager* tagManager = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;

  protected:
    engine::RectTransform* FindTarget() override;
};

// The rectangle of the first active tag of the name, or none.
engine::RectTransform* FindTaggedRect(Halvorn::UI::UITagManager* tagManager, const std::string& tagName);
