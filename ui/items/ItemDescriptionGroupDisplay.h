#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "state/items/ItemDescription.h"

namespace engine {
class Image;
}

class ItemDescriptionDisplay;

// Makes one item description display per description, as plain copies of a
// template under its own transform, and can mark one of them with a
// selection image (the members of a merge family, the ingredients of a recipe).
class ItemDescriptionGroupDisplay : public engine::Component {
  public:
    ItemDescriptionGroupDisplay() { receivesFrameCalls_ = false; }

    // The template (a prefab name) of one item description display.
    std::string itemDisplayTemplate;
    engine::Ref<engine::Image> selectionImage;
    // Raised for each display made, after it was given its description.
    engine::Event<ItemDescriptionDisplay*> DisplaySet;

    // A display for each description, in order, after those already there.
    void SetItemViews(const std::vector<const ItemDescription*>& descriptions);
    void SetDisplay(const ItemDescription* description);
    // Puts the selection image on the first display showing this very
    // description; nothing when none does.
    void SetSelectionImage(const ItemDescription* description);
    // Destroys every display made and forgets them; the selection image is kept for the next views.
    void DestroyItemViews();
    void ForEach(const std::function<void(ItemDescriptionDisplay&)>& action);
    std::vector<ItemDescriptionDisplay*> displays() const;

  private:
    std::vector<engine::Ref<ItemDescriptionDisplay>> _displays;
};
