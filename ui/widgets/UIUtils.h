#pragma once

#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/ui/Dropdown.h"

class UIUtils {
  public:
    // Replaces the dropdown's options and selects currentValue without
    // raising its change event.
    static void SetupDropdownOptions(engine::Dropdown& dropdown, int currentValue,
                                     const std::vector<std::string>& options);
    // The options are the enumeration's member names in value order; the
    // selection is the value as an int (for enumerations numbered 0, 1, 2...).
    template <class TEnum>
    static void SetupDropdownOptions(engine::Dropdown& dropdown, TEnum currentValue) {
        std::vector<std::string> options;
        for (const auto name : engine::EnumMemberNames<TEnum>()) options.emplace_back(name);
        SetupDropdownOptions(dropdown, static_cast<int>(currentValue), options);
    }
};
