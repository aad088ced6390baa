/*
 * Puts a hints manager on the controller's object, fills it with the hints of the description
 * database and arranges its removal at tear-down. The locator is assigned before the manager is
 * registered, so whoever finds it there can already use it.
 */
#include "tutorial/hints/HintsStartUp.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "foundation/descriptions/DescriptionDatabase.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"
#include "tutorial/hints/HintDescription.h"
#include "tutorial/hints/HintsManager.h"

void InstallHints(MainController& controller, StartUpServices& services) {
    auto* manager = controller.gameObject()->AddComponent<HintsManager>();
    manager->AssignServices(services.serviceLocator());
    services.Register(manager);
    std::vector<const HintDescription*> hints;
    // Without a database the manager is still installed, only with no hints.
    if (auto* database = controller.descriptionDatabase())
        for (const HintDescription* hint : database->FindDescriptions<HintDescription>())
            hints.push_back(hint);
    manager->AddHints(hints);
    // The controller's object may be destroyed before the tear-down runs, and the reference then
    // yields null.
    const engine::Ref<HintsManager> alive(manager);
    services.OnTearDown([alive] {
        if (HintsManager* live = alive.Get())
            engine::DestroyImmediate(live);
    });
}
