/*
 * Switches the info panel between its three sections and fills it from the current selection. The
 * shower opens the panel in Start and keeps it in viewToShow, which Deselect and OnDestroy use
 * later. A sale reaches the panel by itself through the event bus, and its undo section stays
 * until the next selection or deselection. The overlay selector separately picks which overlay the
 * info control opens.
 */
#include "board/info/ItemInfoBoardView.h"

#include "board/commands/BoardEvents.h"
#include "board/gestures/SelectableSlotBehaviour.h"
#include "board/model/Slot.h"
#include "board/producers/ProducerItemComponentDescription.h"
#include "board/views/SlotDisplay.h"
#include "board/views/SlotDisplayView.h"
#include "engine/scene/GameObject.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/views/ViewManager.h"

void ItemInfoBoardView::AssignServices(Halvorn::IServiceLocator& locator) {
    ItemView::AssignServices(locator);
    // The old bus is left before the new one is stored, so a repeated call neither doubles the
    // handler nor leaves it on a bus that was replaced.
    if (eventBus)
        eventBus->Unsubscribe(this, &ItemInfoBoardView::OnItemSold);
    eventBus = locator.GetServiceOrDefault<EventBus>();
    if (eventBus)
        eventBus->Subscribe(this, &ItemInfoBoardView::OnItemSold);
}

void ItemInfoBoardView::Show(engine::GameObject* section, bool shown) {
    if (section)
        section->SetActive(shown);
}

void ItemInfoBoardView::SetItemInfoView() {
    Show(selectedParent, true);
    Show(unselectedParent, false);
    Show(undoParent, false);
}

void ItemInfoBoardView::SetUnselectedView() {
    Show(selectedParent, false);
    Show(unselectedParent, true);
    Show(undoParent, false);
}

void ItemInfoBoardView::OnItemSold(engine::Object*, const ItemSoldEventArgs&) {
    Show(selectedParent, false);
    Show(unselectedParent, false);
    Show(undoParent, true);
}

void ItemInfoBoardView::OnDestroy() {
    ItemView::OnDestroy();
    if (eventBus)
        eventBus->Unsubscribe(this, &ItemInfoBoardView::OnItemSold);
}

void SelectedItemInfoSectionShower::AssignServices(Halvorn::IServiceLocator& locator) {
    ViewShower::AssignServices(locator);
    serviceLocator = &locator;
}

void SelectedItemInfoSectionShower::Start() {
    if (!manager())
        return;
    View* shown = manager()->Show<View>(menuAssetReference);
    // Must be stored before Deselect, which finds the panel through viewToShow.
    viewToShow = shown;
    Deselect();
}

ItemInfoBoardView* SelectedItemInfoSectionShower::panel() const {
    return dynamic_cast<ItemInfoBoardView*>(viewToShow.Get());
}

void SelectedItemInfoSectionShower::Deselect() {
    if (ItemInfoBoardView* view = panel())
        view->SetUnselectedView();
}

void SelectedItemInfoSectionShower::SetView(Halvorn::UI::MenuBase* view) {
    auto* selected =
        serviceLocator ? serviceLocator->GetServiceOrDefault<SelectableSlotBehaviour>() : nullptr;
    auto* info = dynamic_cast<ItemInfoBoardView*>(view);
    // Checked before the base call, so without a selection or with another kind of view nothing
    // changes.
    if (!selected || !info || !selected->slotDisplay)
        return;
    ViewShower::SetView(view);
    info->SetItemInfoView();
    Slot* slot = selected->slotDisplay->slot();
    // A display without a slot clears the item, as does an empty slot.
    info->SetItem(slot ? slot->item : nullptr);
    if (auto* slotView = info->gameObject()->GetComponentInChildren<SlotDisplayView>(true))
        slotView->SetObjectToConsume(slot);
}

void SelectedItemInfoSectionShower::OnDestroy() {
    ViewShower::OnDestroy();
    if (Halvorn::UI::MenuBase* view = viewToShow.Get())
        view->Close();
}

void OverlaySelector::SetObjectToConsume(const ItemDescription* description) {
    ItemComponentDescriptionConsumer::SetObjectToConsume(description);
    // A producer falls back to the standard overlay when no producer overlay is set.
    showDelegate = hasItemComponent() && producerOverlay ? producerOverlay : standardOverlay;
}

void OverlaySelector::Show() {
    if (showDelegate)
        showDelegate->Show();
}

void OverlaySelector::Unset() {
    showDelegate = nullptr;
    itemDescriptionId = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;
}
