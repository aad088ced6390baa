#pragma once

#include <memory>
#include <string>

#include "board/inventory/InventoryItem.h"
#include "engine/scene/Component.h"
#include "ui/displays/IConsumer.h"

namespace engine {
class TextGraphic;
}

class ItemDisplay;

// A scene component that follows the board inventory it is given: it stops listening to the
// inventory it held and listens to the new one, and stops when destroyed.
class InventoryConsumer : public engine::Component, public IConsumer<std::shared_ptr<InventoryItem>> {
  public:
    InventoryConsumer() { receivesFrameCalls_ = false; }
    InventoryConsumer(const InventoryConsumer&) = delete;
    ~InventoryConsumer() override;

    const std::shared_ptr<InventoryItem>& objectToConsume() const override { return objectToConsume_; }
    void SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) override;
    void OnDestroy() override;

  protected:
    virtual void ListenToInventory() = 0;
    virtual void StopListeningToInventory() = 0;
    // Subscribes to the inventory's add and remove events; the handlers run OnItemAdded and
    // OnItemRemoved.
    void ListenToAddAndRemove();
    void StopListeningToAddAndRemove();
    virtual void OnItemAdded(const std::shared_ptr<BaseItem>& item, int index) = 0;
    virtual void OnItemRemoved(const std::shared_ptr<BaseItem>& item, int index) = 0;

  private:
    void StopListening();

    std::shared_ptr<InventoryItem> objectToConsume_;
};

// "stored/places" on a label: the number of stored items against the capacity.
class InventoryCount : public InventoryConsumer {
  public:
    engine::Ref<engine::TextGraphic> textCounter;
    std::string format = "{0}/{1}";

    void SetCountText(const std::string& text);
    void SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) override;

  protected:
    void ListenToInventory() override { ListenToAddAndRemove(); }
    void StopListeningToInventory() override { StopListeningToAddAndRemove(); }
    void OnItemAdded(const std::shared_ptr<BaseItem>&, int) override { Refresh(); }
    void OnItemRemoved(const std::shared_ptr<BaseItem>&, int) override { Refresh(); }

  private:
    void Refresh();
};

// The one-item preview on the inventory button: steps through the stored items, wrapping
// around, and follows what is stored and taken back.
class InventoryItemShower : public InventoryConsumer {
  public:
    engine::Ref<ItemDisplay> itemDisplay;
    int currentIndex = 0;

    int amountOfItemsInInventory() const;
    void SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) override;
    void ShowInventoryItem(int index);
    // The next stored item after the one shown (the one shown last); the first place when none.
    void ShowNext();
    // The previous stored item before the one shown (the one shown last).
    void ShowPrev();

  protected:
    void ListenToInventory() override { ListenToAddAndRemove(); }
    void StopListeningToInventory() override { StopListeningToAddAndRemove(); }
    void OnItemAdded(const std::shared_ptr<BaseItem>& item, int index) override;
    void OnItemRemoved(const std::shared_ptr<BaseItem>& item, int index) override;

  private:
    void ShowFirstStoredOf(int step, int firstK, int lastK);
};
