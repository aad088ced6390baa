#include "board/views/BoardItemDisplay.h"

#include "board/views/MergeableBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void BoardItemDisplay::SetObjectToConsume(const std::shared_ptr<BaseItem>& newItem) {
    item = newItem;
    for (auto* consumer : gameObject()->GetComponents<MergeableBehaviour>())
        consumer->SetObjectToConsume(newItem);
    for (auto* consumer : gameObject()->GetComponents<ItemMergeableVisibility>())
        consumer->SetObjectToConsume(newItem);
    for (auto* consumer : gameObject()->GetComponents<MergeableMaxedOutDisplay>())
        consumer->SetObjectToConsume(newItem);
}

engine::Vector3 BoardItemDisplay::worldPosition() const {
    return transform()->position();
}

void BoardItemDisplay::SetWorldPosition(const engine::Vector3& position) {
    transform()->SetPosition(position);
}

void BoardItemDisplay::ReturnItemToOrigin() {
    transform()->SetLocalPosition(engine::Vector3{0, 0, 0});
}
