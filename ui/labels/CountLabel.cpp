/*
 * Writes a count to the label and compares it with a set value; the outcome switches the object on
 * or off, or picks the custom text.
 */
#include "ui/labels/CountLabel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/util/ComparisonUtils.h"
#include "foundation/util/TextFormat.h"

CountLabel::CountLabel(const CountLabel& other)
    : Cloneable(other),
      label(other.label),
      type(other.type),
      comparisonType(other.comparisonType),
      comparisonValue(other.comparisonValue),
      customValue(other.customValue),
      _count(other._count) {
    // Repeated here because the default constructor, which also sets it, does not run for a copy.
    receivesFrameCalls_ = false;
}

void CountLabel::RemapReferences(const engine::CloneMap& map) {
    label = map.Map(label.Get());
}

void CountLabel::SetCount(int value) {
    _count = value;
    const bool holds = ComparisonUtils::Compare(value, comparisonValue, comparisonType);
    std::string text = std::to_string(value);
    switch (type) {
        case CountLabelType::Hide:
            gameObject()->SetActive(!holds);
            break;
        case CountLabelType::CustomValue:
            // With "None ({0})" and a test for equal to 0, a count of 0 gives "None (0)" and 5
            // stays "5".
            if (holds)
                text = TextFormat::Format(customValue, value);
            break;
        case CountLabelType::None:
            break;
    }
    if (engine::TextGraphic* target = label.Get())
        target->SetText(std::move(text));
}
