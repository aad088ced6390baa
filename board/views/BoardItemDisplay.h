#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class BaseItem;

// The view of the item in a slot: the item it shows and where it stands. Moving items glide
// back to the centre of their slot; here the return is a plain reset.
class BoardItemDisplay : public engine::Component {
  public:
    std::shared_ptr<BaseItem> item;

    // Binds the item and hands it to the item's behaviours on this object.
    void SetObjectToConsume(const std::shared_ptr<BaseItem>& newItem);
    engine::Vector3 worldPosition() const;
    void SetWorldPosition(const engine::Vector3& position);
    // Back to the centre of its slot.
    void ReturnItemToOrigin();
};
