/*
 * Creates the ad manager, connects it to the main controller's events and registers the steps that
 * undo this at tear-down.
 */
#include "services/ads/AdsInstaller.h"

#include "foundation/descriptions/DescriptionDatabase.h"
#include "services/ads/AdManager.h"
#include "shell/main/MainController.h"
#include "shell/main/StartUpServices.h"

void InstallAds(MainController& controller, StartUpServices& services) {
    AdManager* manager = services.Own(
        std::make_shared<AdManager>(controller.descriptionDatabase(), controller.gameDateTime()), false);
    controller.SetAdManager(manager);
    const auto userReady = controller.UserReadyEvent().Add(
        [manager](std::shared_ptr<LocalUser> user) { manager->localUser = user; });
    const auto backgrounded = controller.BackgroundedEvent().Add([manager](bool paused) {
        if (paused)
            manager->OnApplicationBackground();
        else
            manager->OnApplicationForeground();
    });
    // Both handlers hold the bare manager pointer, so they are removed before it is destroyed.
    services.OnTearDown([&controller, manager, userReady, backgrounded] {
        controller.UserReadyEvent().Remove(userReady);
        controller.BackgroundedEvent().Remove(backgrounded);
        manager->Destroy();
        // The controller is cleared only if it still holds this manager; one set since then stays.
        if (controller.adManager() == manager)
            controller.SetAdManager(nullptr);
    });
}
