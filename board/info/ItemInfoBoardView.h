#pragma once

#include "board/producers/ProducerItemComponentDescription.h"
#include "ui/items/ItemViews.h"

class EventBus;
class ItemSoldEventArgs;

// The panel under the board that tells about the selected item: one section while nothing is
// selected, one for the selected item (its picture, name, level and actions) and one just after
// a sale, with the undo control.
class ItemInfoBoardView : public ItemView {
  public:
    engine::GameObject* selectedParent = nullptr;
    engine::GameObject* unselectedParent = nullptr;
    engine::GameObject* undoParent = nullptr;
    EventBus* eventBus = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void SetItemInfoView();
    void SetUnselectedView();
    void OnDestroy() override;

  private:
    void OnItemSold(engine::Object* sender, const ItemSoldEventArgs& sold);
    static void Show(engine::GameObject* section, bool shown);
};

// Shows the board's info panel at start and feeds it the selected slot: Show (on a selection)
// switches the panel to the selected item, Deselect to its unselected state.
class SelectedItemInfoSectionShower : public ViewShower {
  public:
    Halvorn::IServiceLocator* serviceLocator = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Start() override;
    void Deselect();
    // Fills the panel with the selected slot; nothing while no slot is selected.
    void SetView(Halvorn::UI::MenuBase* view) override;
    void OnDestroy() override;

  private:
    ItemInfoBoardView* panel() const;
};

// The info control of the panel: opens the producer overlay for a producer and the standard
// overlay for any other item.
class OverlaySelector : public ItemComponentDescriptionConsumer<ProducerItemComponentDescription>,
                        public IUnsetable {
  public:
    ItemDescriptionSectionShower* standardOverlay = nullptr;
    ItemDescriptionSectionShower* producerOverlay = nullptr;
    ItemDescriptionSectionShower* showDelegate = nullptr;

    void SetObjectToConsume(const ItemDescription* description) override;
    void Show();
    void Unset() override;
};
