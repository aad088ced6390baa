#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// A tab: its panel is shown while its toggle is on, its off graphic while it is off.
class MenuTab : public engine::Component {
  public:
    MenuTab() { receivesFrameCalls_ = false; }

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Graphic> offGraphic;
    engine::Ref<engine::TextGraphic> label;
    engine::Toggle* toggle() const { return toggle_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnTabChanged(bool on);

  private:
    engine::Ref<engine::Toggle> toggle_;
    engine::Event<bool>::Id subscription_ = 0;
};
