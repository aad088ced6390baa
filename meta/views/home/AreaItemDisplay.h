#pragma once

#include <vector>

#include "state/meta_api/AreaItems.h"
#include "ui/displays/GenericItemDisplay.h"
#include "ui/items/ItemConsumers.h"

// Shows one held area: besides the area's own consumers, every child that
// takes an area description (or any item description, as the name display
// does) is given the area's description, inactive children included.
class AreaItemDisplay : public GenericItemDisplay<AreaItem> {
  public:
    using AreaDescriptionConsumer = IConsumer<const AreaItemDescription*>;

    void SetObjectToConsume(std::shared_ptr<AreaItem> area) override;
    void Unset() override;
    void FindItemConsumers() override;
    void FindUnsetables() override;

  private:
    struct Held {
        engine::Ref<engine::Component> component;
        AreaDescriptionConsumer* areaConsumer = nullptr;
        IItemDescriptionConsumer* itemConsumer = nullptr;
    };
    std::vector<Held> descriptionConsumers_;
    bool descriptionConsumersFound_ = false;
};
