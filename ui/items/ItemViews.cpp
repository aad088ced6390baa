/*
 * Keeps the item or description a view is to show and passes it on to the view's display, if it
 * has one. An id is first resolved to a description through the balance data. The section shower
 * works the other way round: it stores a description and hands it over once it is given a view.
 */
#include "ui/items/ItemViews.h"

#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "state/costs/BalanceData.h"
#include "ui/items/ItemDescriptionDisplay.h"
#include "ui/items/ItemDisplay.h"

void ItemView::SetItem(std::shared_ptr<BaseItem> item) {
    itemToShow = item;
    if (ItemDisplay* display = itemDisplay.Get())
        display->SetObjectToConsume(std::move(item));
}

void ItemDescriptionView::SetItemDescription(const ItemDescription* description) {
    itemDescriptionToShow = description;
    if (ItemDescriptionDisplay* display = itemDescriptionDisplay.Get())
        display->SetObjectToConsume(description);
}

void ItemDescriptionView::SetItemDescription(int id) {
    Halvorn::Descriptions::IDescriptionDatabase* database =
        serviceLocator()
            ? serviceLocator()->GetServiceOrDefault<Halvorn::Descriptions::IDescriptionDatabase>()
            : nullptr;
    const ItemDescription* description = FindBalanceData<ItemDescription>(id, database);
    // Thrown before the view is touched, so an unknown id leaves the description set earlier in
    // place.
    if (!description)
        throw Halvorn::ArgumentException("No item description has the id " + std::to_string(id) +
                                         ". (Parameter 'id')");
    SetItemDescription(description);
}

void ItemDescriptionSectionShower::SetView(Halvorn::UI::MenuBase* view) {
    ViewShower::SetView(view);
    auto* descriptionView = dynamic_cast<ItemDescriptionView*>(view);
    if (!descriptionView)
        throw Halvorn::InvalidOperationException(
            "The item description section needs an item description view.");
    // This may be null, before any description was consumed or after Unset, and the null then goes
    // on to the display.
    descriptionView->itemDescriptionToShow = objectToConsume_;
    if (ItemDescriptionDisplay* display = descriptionView->itemDescriptionDisplay.Get())
        display->SetObjectToConsume(objectToConsume_);
}
