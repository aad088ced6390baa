#pragma once

#include "engine/math/Vector3.h"
#include "ui/items/ItemDisplay.h"

// The view of the item in a slot: an item display whose behaviours below it (the merge
// behaviour among them) get the item, and which stands where the item is drawn. Moved items
// glide back to the centre of their slot; here the return is a plain reset.
class BoardItemDisplay : public engine::Cloneable<BoardItemDisplay, ItemDisplay> {
  public:
    engine::Vector3 worldPosition() const;
    void SetWorldPosition(const engine::Vector3& position);
    // Back to the centre of its slot.
    void ReturnItemToOrigin();
};
