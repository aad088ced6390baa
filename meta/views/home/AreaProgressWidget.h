#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

class AreaController;
class ProgressBar;

// The active area's progress bar: when it appears it shows the tasks whose
// completion the player has seen; UpdateProgressBar then grows it to every
// complete task, so a completion just played is seen filling the bar.
class AreaProgressWidget : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    AreaProgressWidget() { receivesFrameCalls_ = false; }

    engine::Ref<ProgressBar> progressBar;
    float progressBarUpdateDuration = 1.0f;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnEnable() override;

    // Bound to the end of a task's completion on screen.
    void UpdateProgressBar();

  private:
    engine::Ref<AreaController> areaController_;
};
