/*
 * Turns an item's value into a text or into the visibility of its own object. An item without the
 * value component counts as 0 in both displays.
 */
#include "ui/items/ItemValueDisplays.h"

#include "engine/scene/GameObject.h"
#include "foundation/util/TextFormat.h"

void ItemValueAmountDisplay::SetObjectToConsume(const ItemDescription* description) {
    ItemComponentDescriptionConsumer::SetObjectToConsume(description);
    const ItemValueComponentDescription* value = hasItemComponent() ? itemComponentDescription() : nullptr;
    SetTextAmount(value ? value->value.count : 0);
}

engine::TextGraphic* ItemValueAmountDisplay::TextComponent() {
    // Looked up on first use and kept; while none is found, the search repeats on the next call.
    if (!_textComponent)
        _textComponent = gameObject()->GetComponent<engine::TextGraphic>();
    return _textComponent.Get();
}

void ItemValueAmountDisplay::SetTextAmount(int amount) {
    engine::TextGraphic* label = TextComponent();
    // An amount of 5 shows the formatted text. Zero shows hasNoValueDescription, or hides the
    // object when that text is empty. A negative amount is formatted but hidden.
    if (amount != 0 || hasNoValueDescription.empty()) {
        if (label)
            label->SetText(TextFormat::Format(hasValueDescription, amount));
        gameObject()->SetActive(amount > 0);
    } else {
        gameObject()->SetActive(true);
        if (label)
            label->SetText(hasNoValueDescription);
    }
}

void ItemValueVisibility::SetObjectToConsume(const ItemDescription* description) {
    ItemComponentDescriptionConsumer::SetObjectToConsume(description);
    RefreshVisibility();
}

void ItemValueVisibility::RefreshVisibility() {
    const ItemValueComponentDescription* value = hasItemComponent() ? itemComponentDescription() : nullptr;
    const bool hasValue = value && value->value.count > 0;
    // The flag inverts the result: a count of 5 shows the object when showIfNoValue is false and
    // hides it when true.
    gameObject()->SetActive(hasValue != showIfNoValue);
}
