#pragma once

#include <string>

#include "state/meta_api/AreaDescriptions.h"
#include "ui/items/ItemNameDisplay.h"

// Shows an area's name (its areaName, written as it stands); other item
// descriptions are ignored.
class AreaNameDisplay : public ItemNameDisplay {
  public:
    const AreaItemDescription* areaItemDescription = nullptr;

    void SetObjectToConsume(const ItemDescription* description) override {
        const auto* area = dynamic_cast<const AreaItemDescription*>(description);
        if (!area)
            return;
        areaItemDescription = area;
        ItemNameDisplay::SetObjectToConsume(description);
    }
    std::string GetName() const override {
        return areaItemDescription ? areaItemDescription->areaName : std::string();
    }
};
