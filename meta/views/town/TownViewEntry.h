#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class AreaGroupItemDescription;
class FormatLabel;
class LocalizeTextBase;

namespace engine {
class HorizontalLayoutGroup;
}

// One area group in the town: locked or open, complete or not, its name and
// how much of it is done. Consecutive entries lay out to alternate sides.
class TownViewEntry : public engine::Component {
  public:
    TownViewEntry() { receivesFrameCalls_ = false; }

    engine::Event<TownViewEntry*> Clicked;
    engine::Event<TownViewEntry*> TooltipClicked;
    engine::Ref<engine::GameObject> lockedContainer;
    engine::Ref<engine::GameObject> unlockedContainer;
    engine::Ref<engine::GameObject> uncompletedContainer;
    engine::Ref<engine::GameObject> completedContainer;
    engine::Ref<LocalizeTextBase> townNameLabel;
    engine::Ref<FormatLabel> completePercentageLabel;
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;
    engine::Ref<engine::GameObject> eventTruckContainer;
    const AreaGroupItemDescription* townDescription = nullptr;

    // Odd indexes reverse the layout, so entries alternate sides.
    void SetIndex(int index);
    void SetIsUnlocked(bool value);
    void SetIsComplete(bool value);
    // The share of the group's areas complete (0 to 1), formatted by the percentage label.
    void SetProgress(float value);
    void SetHasEventTruck(bool value);
    // The group's townName, looked up in the language.
    void SetTownName(const std::string& townName);

    void OnClick() { Clicked.Invoke(this); }
    void OpenTooltip() { TooltipClicked.Invoke(this); }
};
