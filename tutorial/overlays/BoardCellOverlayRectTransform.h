#pragma once

#include "foundation/locator/IServiceConsumer.h"
#include "state/context/DescriptionRef.h"
#include "ui/overlays/OverlayRectTransform.h"

class ItemDescription;

// Covers the first board cell that holds an item of a description (in the board view's order),
// so a tutorial can point at "the Clay Bank" wherever the player put it. While the board shows
// no such item (or no board is shown) it stays where it is and looks again each frame.
class BoardCellOverlayRectTransform : public OverlayRectTransform, public Halvorn::IServiceConsumer {
  public:
    DescriptionRef<ItemDescription> mergeableItemDescription;
    Halvorn::IServiceLocator* serviceLocator = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override { serviceLocator = &locator; }

  protected:
    engine::RectTransform* FindTarget() override;
};
