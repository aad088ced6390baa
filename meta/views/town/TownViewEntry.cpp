/*
 * Puts the state of one area group on screen through setters that the town calls after creating
 * the entry. Each setter touches only its own widgets and keeps no copy of the value.
 */
#include "meta/views/town/TownViewEntry.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/i18n/game/LocalizeTextWidgets.h"
#include "meta/views/rooms/MetaRoomEntry.h"
#include "ui/labels/FormatLabel.h"

void TownViewEntry::SetIndex(int index) {
    // Index 0 keeps the normal order, 1 is reversed, 2 is normal again.
    if (engine::HorizontalLayoutGroup* layout = layoutGroup.Get())
        layout->SetReverseArrangement(index % 2 == 1);
}

void TownViewEntry::SetIsUnlocked(bool value) {
    // The container to show is passed first and its counterpart second, here and in SetIsComplete.
    value ? ShowOneOf(unlockedContainer.Get(), lockedContainer.Get())
          : ShowOneOf(lockedContainer.Get(), unlockedContainer.Get());
}

void TownViewEntry::SetIsComplete(bool value) {
    value ? ShowOneOf(completedContainer.Get(), uncompletedContainer.Get())
          : ShowOneOf(uncompletedContainer.Get(), completedContainer.Get());
}

void TownViewEntry::SetProgress(float value) {
    if (FormatLabel* label = completePercentageLabel.Get())
        label->FormatFloat(value);
}

void TownViewEntry::SetHasEventTruck(bool value) {
    if (engine::GameObject* truck = eventTruckContainer.Get())
        truck->SetActive(value);
}

void TownViewEntry::SetTownName(const std::string& townName) {
    if (LocalizeTextBase* label = townNameLabel.Get())
        label->text(townName);
}
