#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "foundation/locator/IServiceConsumer.h"

class Tooltip;
class TooltipManager;

// The tap target beside an item icon that opens its tooltip; a tap counts
// only as the first accepted click of its frame.
class TooltipClickTrigger : public engine::Component,
                            public engine::IPointerClickHandler,
                            public Halvorn::IServiceConsumer {
  public:
    TooltipClickTrigger() { receivesFrameCalls_ = false; }

    engine::Ref<Tooltip> tooltip;
    TooltipManager* tooltipManager() const { return tooltipManager_.Get(); }

    void OnPointerClick(engine::PointerEventData& data) override;
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;

  private:
    engine::Ref<TooltipManager> tooltipManager_;
};
