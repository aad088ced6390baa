/*
 * Rebuilds the option list first and selects afterwards, so the index refers to the new entries.
 */
#include "ui/widgets/UIUtils.h"

void UIUtils::SetupDropdownOptions(engine::Dropdown& dropdown, int currentValue,
                                   const std::vector<std::string>& options) {
    dropdown.ClearOptions();
    dropdown.AddOptions(options);
    dropdown.SetValueWithoutNotify(currentValue);
}
