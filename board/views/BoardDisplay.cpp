#include "board/views/BoardDisplay.h"

#include <string>

#include "board/views/BoardItemDisplay.h"
#include "board/views/MergeableBehaviour.h"
#include "board/views/SlotDisplay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void BoardDisplay::SetObjectToConsume(std::shared_ptr<BoardItem> boardItem) {
    const bool sameBoard = boardItem && objectToConsume() == boardItem && ready_;
    GenericItemDisplay::SetObjectToConsume(std::move(boardItem));
    if (!sameBoard)
        BuildSlots();
}

void BoardDisplay::BuildSlots() {
    ready_ = false;
    for (SlotDisplay* display : slotDisplays_) engine::DestroyImmediate(display->gameObject());
    slotDisplays_.clear();
    BoardItem* shown = objectToConsume().get();
    if (!shown)
        return;
    for (const auto& slot : shown->board().slots()) {
        const std::string name =
            "Slot " + std::to_string(slot->position.x) + "," + std::to_string(slot->position.y);
        engine::GameObject* slotObject = engine::GameObject::Create(name, gameObject());
        slotObject->transform()->SetLocalPosition(
            engine::Vector3{static_cast<float>(slot->position.x), static_cast<float>(-slot->position.y), 0});
        auto* slotDisplay = slotObject->AddComponent<SlotDisplay>();
        engine::GameObject* itemObject = engine::GameObject::Create("Item", slotObject);
        slotDisplay->itemDisplay = itemObject->AddComponent<BoardItemDisplay>();
        itemObject->AddComponent<MergeableBehaviour>()->slotDisplay = slotDisplay;
        slotDisplay->SetObjectToConsume(slot.get());
        slotDisplays_.push_back(slotDisplay);
    }
    ready_ = true;
}

Board* BoardDisplay::board() const {
    return objectToConsume() ? &objectToConsume()->board() : nullptr;
}

SlotDisplay* BoardDisplay::GetSlotDisplay(const GridPosition& position) const {
    for (SlotDisplay* display : slotDisplays_)
        if (display->slot() && display->slot()->position == position)
            return display;
    return nullptr;
}
