/*
 * Opens the debug menu on a click, creating it through the menu factory.
 */
#include "debug/menu/DebugButton.h"

#include "debug/menu/DebugMenu.h"
#include "foundation/locator/IServiceLocator.h"
#include "ui/views/MenuFactory.h"

void DebugButton::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    menuFactory = serviceLocator.GetService<MenuFactory>();
}

void DebugButton::OnPointerClick(engine::PointerEventData&) {
    OpenMenu();
}

void DebugButton::OpenMenu() {
    // While the menu created earlier still exists, another click does not create a second one.
    if (debugMenu.Get() || !menuFactory)
        return;
    DebugMenu* menu = menuFactory->Create<DebugMenu>(debugMenuAssetReference);
    debugMenu = menu;
    menu->Show();
}
