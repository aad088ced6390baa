/*
 * Reads the text typed in a row's input fields, giving an empty string when the row part or its
 * field is absent.
 */
#include "debug/entries/DebugComponents.h"

#include "engine/ui/InputField.h"

namespace {

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* shown = field.Get();
    return shown ? shown->text() : std::string();
}

}  // namespace

std::string InputFieldDebugComponent::inputValue() const {
    // The part is set by InitializeView, so an entry can be asked for its text before the menu has
    // built a row.
    const InputFieldDebugComponentView* part = componentView.Get();
    return part ? TextOf(part->inputField) : std::string();
}

std::string CoordinatesDebugComponent::xInputValue() const {
    const CoordinatesDebugComponentView* part = componentView.Get();
    return part ? TextOf(part->xInputField) : std::string();
}

std::string CoordinatesDebugComponent::yInputValue() const {
    const CoordinatesDebugComponentView* part = componentView.Get();
    return part ? TextOf(part->yInputField) : std::string();
}
