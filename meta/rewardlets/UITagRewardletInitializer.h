#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

namespace Halvorn::UI {
class UITagManager;
}
class Rewardlet;

// Sits on a rewardlet template and, when the icon is activated, gives it its start (its own
// place, or the first active UI tag named startTag) and its target (the first active UI tag
// named endTag; none when endTag is empty or no such tag is shown).
class UITagRewardletInitializer : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    UITagRewardletInitializer() { receivesFrameCalls_ = false; }

    Rewardlet* rewardlet = nullptr;
    std::string startTag;
    std::string endTag;
    Halvorn::UI::UITagManager* tagManager = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;
};
