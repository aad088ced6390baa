#include "board/views/BoardDisplay.h"

#include <string>

#include "board/model/BoardItem.h"
#include "board/views/BoardItemDisplay.h"
#include "board/views/MergeableBehaviour.h"
#include "board/views/SlotDisplay.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void BoardDisplay::SetObjectToConsume(BoardItem* boardItem) {
    ready_ = false;
    for (SlotDisplay* display : slotDisplays_) engine::DestroyImmediate(display->gameObject());
    slotDisplays_.clear();
    boardItem_ = boardItem;
    if (!boardItem_)
        return;
    for (const auto& slot : boardItem_->board().slots()) {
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
    return boardItem_ ? &boardItem_->board() : nullptr;
}

BaseItem* BoardDisplay::boardItem() const {
    return boardItem_;
}

SlotDisplay* BoardDisplay::GetSlotDisplay(const GridPosition& position) const {
    for (SlotDisplay* display : slotDisplays_)
        if (display->slot && display->slot->position == position)
            return display;
    return nullptr;
}
