#pragma once

#include <memory>

#include "board/producers/MixerItemComponent.h"
#include "ui/items/ItemConsumers.h"

class ItemDescription;
class ItemDescriptionGroupDisplay;

// The ingredients a mixer still waits for: one item view per ingredient of its recipe, each with
// "given/required" in its first label. Shown only while the mixer has no stock and the recipe
// is incomplete.
class RecipeDisplay : public ItemComponentConsumer<MixerItemComponent> {
  public:
    static constexpr const char* COUNTER_FORMAT = "{0}/{1}";

    RecipeDisplay() { receivesFrameCalls_ = false; }
    RecipeDisplay(const RecipeDisplay&) = delete;
    ~RecipeDisplay() override;

    engine::Ref<ItemDescriptionGroupDisplay> itemDescriptionGroupDisplay;

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    // A new description of the same item only refreshes a display bound to a mixer.
    void SetObjectToConsume(const ItemDescription* description);
    void Refresh();
    void OnDestroy() override;

  private:
    void StopListening();

    MixerItemComponent* shown_ = nullptr;
    std::shared_ptr<BaseItem> shownItem_;
    engine::Event<MixerItemComponent&>::Id updatedId_ = 0;
    engine::Event<const Generation*>::Id emptyId_ = 0;
};
