#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"
#include "ui/displays/GenericDisplay.h"
#include "ui/displays/IUnsetable.h"

class IItemDescriptionConsumer;

// Shows an item description by handing it to every item description consumer
// below it (its icon, name, level, value ...). Consumers are looked for again
// at every initialization; a consumer whose object was destroyed is skipped.
// Its owner calls Unset (it is no unsetable itself).
class ItemDescriptionDisplay
    : public engine::Cloneable<ItemDescriptionDisplay, GenericDisplay<const ItemDescription*>> {
  public:
    ItemDescriptionDisplay() = default;
    ItemDescriptionDisplay(const ItemDescriptionDisplay& other);

    bool findInactiveConsumers = true;
    // Raised when a different description is shown.
    engine::Event<> OnInitialized;
    int itemDescriptionId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
    // The consumers found at the last initialization, destroyed ones dropped.
    std::vector<IItemDescriptionConsumer*> itemDescriptionConsumer() const;

    void SetObjectToConsume(const ItemDescription* description) override;
    // Back to no description; the next one (the same included) is handed over again.
    void Unset();
    void FindItemDescriptionConsumers();
    // Gives the shown description to each live consumer, in hierarchy order.
    void SetItemDesriptionConsumers();
    void FindUnsetables();
    void UnsetChildren();

  private:
    template <class I>
    struct Held {
        engine::Ref<engine::Component> component;
        I* as;
    };

    std::vector<Held<IItemDescriptionConsumer>> consumers_;
    std::vector<Held<IUnsetable>> unsetables_;
    // The hand-over and unset actions, each installed once.
    bool setConsumersInstalled_ = false;
    bool unsetInstalled_ = false;
};
