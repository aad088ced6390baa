#pragma once

#include <string>

#include "foundation/assets/content/AssetReference.h"
#include "state/items/ItemComponentDescription.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

// Component descriptions that are pure data: code reads them from the item description and no
// live component is created for them.

// Marks a resource that costs are paid with; the message key tells the player there is too little.
class CurrencyComponentDescription : public ItemComponentDescription {
  public:
    std::string notEnoughMessage;
};

// Base of the component descriptions that make an item's icon.
class IconComponentDescription : public ItemComponentDescription {
  public:
    // Makes the item's icon under `parent`.
    virtual void CreateIcon(engine::Transform& parent) const = 0;
};

// The item's icon as a sprite from the content catalog.
class SpriteIconComponentDescription : public IconComponentDescription {
  public:
    // The sprite's content address; the reference holds its load once one was started.
    mutable Halvorn::AssetManagement::AssetReference spriteReference;

    // Shows the sprite in the parent's image (made when there is none), waiting for the load;
    // the load is released when the image's object goes away.
    void CreateIcon(engine::Transform& parent) const override;
    // The parent's image, or a new one that keeps the sprite's proportions.
    engine::Image* GetOrCreateImage(engine::Transform& parent) const;
};

// Marker: board slots holding such an item do not count as occupied for the gameplay analytics.
class ItemUndestroyableComponentDescription : public ItemComponentDescription {};

// The item's description text, shown by the text display.
class TextDescriptionComponentDescription : public ItemComponentDescription {
  public:
    std::string description;
};
