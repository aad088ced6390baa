#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "debug/menu/DebugComponentViews.h"
#include "debug/menu/DebugEntryView.h"
#include "engine/scene/GameObject.h"
#include "ui/widgets/UIUtils.h"

class DebugEntry;

// What an entry adds to its row: a component brings its own row template and
// takes its part of the row when the row is made.
class DebugComponent {
  public:
    virtual ~DebugComponent() = default;

    DebugEntry* debugEntry = nullptr;
    std::string templateOverride;

    virtual void InitializeView(DebugEntryView&) {}

  protected:
    // The row's part of that class (the row's own object first, then below it).
    template <class TView>
    static TView* FindPart(DebugEntryView& entryView) {
        return entryView.gameObject()->GetComponentInChildren<TView>(true);
    }
};

inline constexpr const char* kInputFieldDebugEntryTemplate = "Templates/Debug/InputFieldDebugEntry";
inline constexpr const char* kCoordinatesDebugEntryTemplate = "Templates/Debug/CoordinatesDebugEntry";
inline constexpr const char* kDropdownDebugEntryTemplate = "Templates/Debug/DropdownDebugEntry";

// One text field on the row.
class InputFieldDebugComponent : public DebugComponent {
  public:
    InputFieldDebugComponent() { templateOverride = kInputFieldDebugEntryTemplate; }

    engine::Ref<InputFieldDebugComponentView> componentView;

    // The field's text; empty without a row.
    std::string inputValue() const;
    void InitializeView(DebugEntryView& entryView) override {
        componentView = FindPart<InputFieldDebugComponentView>(entryView);
    }
};

// Two text fields on the row, for a board position.
class CoordinatesDebugComponent : public DebugComponent {
  public:
    CoordinatesDebugComponent() { templateOverride = kCoordinatesDebugEntryTemplate; }

    engine::Ref<CoordinatesDebugComponentView> componentView;

    std::string xInputValue() const;
    std::string yInputValue() const;
    void InitializeView(DebugEntryView& entryView) override {
        componentView = FindPart<CoordinatesDebugComponentView>(entryView);
    }
};

// A choice among values on the row.
template <class T>
class DropdownDebugComponent : public DebugComponent {
  public:
    DropdownDebugComponent() { templateOverride = kDropdownDebugEntryTemplate; }

    std::vector<T> values;
    std::function<std::vector<std::string>(const std::vector<T>&)> getOptionsOverride;
    std::function<T()> getCurrentSelectionOverride;
    engine::Ref<DropdownDebugComponentView> componentView;

    engine::Dropdown* dropdown() const {
        DropdownDebugComponentView* part = componentView.Get();
        return part ? part->dropdown.Get() : nullptr;
    }
    // The dropdown's selected index; 0 without a row.
    int selectionId() const {
        engine::Dropdown* shown = dropdown();
        return shown ? shown->value() : 0;
    }
    // The value at the selected index; none without values.
    std::optional<T> selection() const {
        const int index = selectionId();
        if (index < 0 || index >= static_cast<int>(values.size()))
            return std::nullopt;
        return values[index];
    }

    void InitializeView(DebugEntryView& entryView) override {
        componentView = FindPart<DropdownDebugComponentView>(entryView);
        RefreshDropdown();
    }

    // The option texts (the override's, else each value's DebugOptionText, found beside the
    // value's type) and the selection (the current
    // value's index when the override gives one, else the dropdown's own), set without raising
    // the dropdown's change notification.
    void RefreshDropdown() {
        engine::Dropdown* shown = dropdown();
        if (!shown)
            return;
        std::vector<std::string> options;
        if (getOptionsOverride) {
            options = getOptionsOverride(values);
        } else {
            for (const T& value : values) options.push_back(DebugOptionText(value));
        }
        int selected = shown->value();
        if (getCurrentSelectionOverride) {
            const T current = getCurrentSelectionOverride();
            const auto found = std::find(values.begin(), values.end(), current);
            selected = found != values.end() ? static_cast<int>(found - values.begin()) : 0;
        }
        UIUtils::SetupDropdownOptions(*shown, selected, options);
    }
};
