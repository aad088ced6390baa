#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Tooltip;

// Keeps the one open tooltip and closes it at the next touch. Its object is
// active only while a tooltip is open.
class TooltipManager : public engine::Component {
  public:
    Tooltip* activeTooltip() const { return activeTooltip_.Get(); }
    bool pointerDown() const { return pointerDown_; }

    // Hides the open tooltip (if another) and shows this one.
    void Activate(Tooltip& tooltip);
    void Deactivate();
    void OnActiveTooltipHide();

    void Awake() override;
    void OnEnable() override { pointerDown_ = false; }
    void Update() override;
    void OnDestroy() override;

  private:
    void Forget();

    engine::Ref<Tooltip> activeTooltip_;
    engine::Event<>::Id hideSubscription_ = 0;
    bool pointerDown_ = false;
};
