/*
 * Adds item content to a confirmation by handing it on to display components. The setters keep
 * nothing themselves: without the matching display the content is dropped, so the display has to
 * be assigned before the setter is called.
 */
#pragma once

#include <memory>
#include <vector>

#include "state/items/BaseItem.h"
#include "state/items/ItemDescription.h"
#include "ui/displays/GenericItemDisplay.h"
#include "ui/displays/ListDisplay.h"
#include "ui/messages/ConfirmationView.h"

// A confirmation that also shows one item, or one item description.
class ItemConfirmationView : public ConfirmationView {
  public:
    engine::Ref<GenericItemDisplay<BaseItem>> itemDisplay;
    engine::Ref<GenericDisplay<const ItemDescription*>> itemDescriptionDisplay;

    void SetItem(std::shared_ptr<BaseItem> item) {
        if (auto* display = itemDisplay.Get())
            display->SetObjectToConsume(std::move(item));
    }
    // Only the pointer is passed on; this class neither copies nor owns the description.
    void SetItemDescription(const ItemDescription* description) {
        if (auto* display = itemDescriptionDisplay.Get())
            display->SetObjectToConsume(description);
    }
};

// A confirmation that shows a list of item descriptions.
class MultiItemConfirmationView : public ConfirmationView {
  public:
    engine::Ref<ListDisplay<const ItemDescription*>> itemListDisplay;

    // The vector is moved into the display, but the descriptions it points to stay owned
    // elsewhere.
    void SetItemDescriptions(std::vector<const ItemDescription*> descriptions) {
        if (auto* display = itemListDisplay.Get())
            display->SetObjectToConsume(std::move(descriptions));
    }
};
