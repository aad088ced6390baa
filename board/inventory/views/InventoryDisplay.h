#pragma once

#include <memory>

#include "board/inventory/InventoryItem.h"
#include "engine/core/Object.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/displays/GenericItemDisplay.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class EventBus;
class InventoryUnlockedEventArgs;
class ItemDescriptionDisplay;

// The inventory button of the board: it hands the inventory to the consumers below it and is
// seen and touched only once the inventory is unlocked. While locked its object stays active,
// but its picture is off and its group lets touches through to the board.
class InventoryDisplay : public GenericItemDisplay<InventoryItem>, public Halvorn::IServiceConsumer {
  public:
    InventoryDisplay() = default;
    InventoryDisplay(const InventoryDisplay&) = delete;
    ~InventoryDisplay() override;

    // Optional: shows the inventory's own description.
    engine::Ref<ItemDescriptionDisplay> itemDescriptionDisplay;
    EventBus* eventBus = nullptr;
    // Found on the same object when not set.
    engine::Ref<engine::Image> graphic;
    engine::Ref<engine::CanvasGroup> group;

    // Whether drops into the inventory are accepted; a change reaches the first drop listener
    // below the display.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void SetObjectToConsume(std::shared_ptr<InventoryItem> inventory) override;
    void Unset() override;

    // Shows the button and lets it take touches, or hides it and lets touches through.
    void SetActive(bool active);

    void OnEnable() override;
    void OnDestroy() override;

  private:
    void OnInventoryUnlocked(engine::Object* sender, const InventoryUnlockedEventArgs& eventArgs);
    void StopListeningForUnlock();

    bool interactable_ = true;
    bool listeningForUnlock_ = false;
};
