#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
class ItemDescription;
class ItemDescriptionDisplay;
class OrderMergeable;

// One unit of an item an order asks for, on the order card: the item's picture and a check mark
// once the board holds at least `id` of it (the second of two asked units shows its mark only
// when the board holds two).
class OrderMergeableView : public engine::Component {
  public:
    OrderMergeableView() { receivesFrameCalls_ = false; }
    ~OrderMergeableView() override;

    engine::GameObject* iconObject = nullptr;
    ItemDescriptionDisplay* itemDescriptionDisplay = nullptr;
    engine::GameObject* checkmarkObject = nullptr;

    int id = 0;
    std::shared_ptr<OrderMergeable> orderMergeable;

    void Initialize(std::shared_ptr<OrderMergeable> mergeable, int unitId);
    // Shows another item (nothing in the game calls it).
    void SetItemDescriptionDisplay(const ItemDescription* itemDescription);
    // The item makes its icon under iconObject (nothing in the game calls it).
    void RefreshIcon();
    void OnDestroy() override;

  private:
    void OnCompletionUpdated(OrderMergeable& mergeable);
    void Unsubscribe();

    engine::Event<OrderMergeable&>::Id subscription_ = 0;
};
