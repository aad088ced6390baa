/*
 * Carries an entry from registration to use: its services are stored first, and later the menu
 * hands over the row, which goes to the components before the button is set. Both button paths end
 * in the virtual ToggleButtonsImpl, so an override can switch other controls together with the
 * button.
 */
#include "debug/entries/DebugEntry.h"

#include "debug/entries/DebugComponents.h"
#include "debug/menu/DebugEntryView.h"
#include "debug/menu/DebugMenu.h"
#include "debug/service/IDebugService.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "foundation/locator/IServiceLocator.h"

DebugEntry::~DebugEntry() = default;

std::string DebugEntry::templateOverride() const {
    for (const auto& component : debugComponents)
        if (!component->templateOverride.empty())
            return component->templateOverride;
    return {};
}

void DebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    serviceLocator = &locator;
    debugService = locator.GetService<IDebugService>();
}

void DebugEntry::ToggleButtonsImpl(bool active) {
    if (DebugEntryView* row = view.Get())
        if (engine::Button* button = row->button.Get())
            button->SetInteractable(active);
    // Recorded even when there is no row or button, so isActive holds the last requested state.
    isActive = active;
}

void DebugEntry::InitializeView(DebugEntryView& entryView) {
    view = &entryView;
    for (const auto& component : debugComponents) component->InitializeView(entryView);
    ToggleButtonsImpl(IsAvailable());
}

void DebugEntry::ToggleButtons(bool active) {
    ToggleButtonsImpl(active ? IsAvailable() : false);
}

void DebugEntry::CloseDebugMenu() {
    if (auto* menu = engine::FindObjectOfType<DebugMenu>())
        menu->Close();
}
