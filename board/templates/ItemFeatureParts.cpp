#include "board/templates/ItemFeatureParts.h"

#include "board/consumables/ConsumableBehaviour.h"
#include "board/gestures/TapListener.h"
#include "board/templates/SlotViewTemplate.h"

namespace ItemFeatureParts {
namespace {

constexpr const char* kConsumable = "Consumable";

// A tap on the selected slot of a consumable uses it up.
void Consumable(SlotViewTemplate::Parts& parts) {
    auto* behaviour = parts.item.object()->AddComponent<ConsumableBehaviour>();
    behaviour->slotDisplay = parts.slotDisplay;
    behaviour->tapListener = parts.root.object()->GetComponent<TapListener>();
}

}  // namespace

void Add() {
    SlotViewTemplate::AddPart(kConsumable, &Consumable);
}

void Remove() {
    SlotViewTemplate::RemovePart(kConsumable);
}

}  // namespace ItemFeatureParts
