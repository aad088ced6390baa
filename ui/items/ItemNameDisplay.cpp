/*
 * Stores the description and rewrites the label at once; a null description writes an empty name.
 */
#include "ui/items/ItemNameDisplay.h"

void ItemNameDisplay::SetObjectToConsume(const ItemDescription* description) {
    objectToConsume_ = description;
    RefreshName();
}

void ItemNameDisplay::SetNameString(const std::string& name) {
    if (engine::TextGraphic* label = itemNameText.Get())
        label->SetText(name);
}
