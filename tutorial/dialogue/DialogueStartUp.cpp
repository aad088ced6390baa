/*
 * Builds the dialogue service over a view factory that keeps a plain reference to the menu
 * factory, so the menu factory has to outlive that view factory.
 */
#include "tutorial/dialogue/DialogueStartUp.h"

#include <memory>

#include "foundation/locator/ServiceLocator.h"
#include "shell/main/StartUpServices.h"
#include "tutorial/dialogue/DialogueService.h"
#include "tutorial/dialogue/MenuDialogueViewFactory.h"
#include "ui/views/MenuFactory.h"

namespace DialogueStartUp {

void InstallDialogueService(MainController&, StartUpServices& services) {
    auto* menuFactory = services.serviceLocator().GetService<MenuFactory>();
    services.Own(std::make_shared<DialogueService>(std::make_shared<MenuDialogueViewFactory>(*menuFactory)));
}

}  // namespace DialogueStartUp
