#pragma once

#include <string>

#include "state/items/ItemComponentDescription.h"

// Component descriptions that are pure data: code reads them from the item description and no
// live component is created for them.

// Marks a resource that costs are paid with; the message key tells the player there is too little.
class CurrencyComponentDescription : public ItemComponentDescription {
  public:
    std::string notEnoughMessage;
};

// Base of the component descriptions that make an item's icon.
class IconComponentDescription : public ItemComponentDescription {};

// The item's icon as a sprite from the content catalog.
class SpriteIconComponentDescription : public IconComponentDescription {
  public:
    // Content address of the sprite.
    std::string spriteReference;
};

// Marker: board slots holding such an item do not count as occupied for the gameplay analytics.
class ItemUndestroyableComponentDescription : public ItemComponentDescription {};

// The item's description text, shown by the text display.
class TextDescriptionComponentDescription : public ItemComponentDescription {
  public:
    std::string description;
};
