#pragma once

class IValidationService;
class MainController;
class StartUpServices;

// What the board and the meta game add to the app's start-up: the item controllers (the
// recharges, then the timed events), and the level-up command registered at user-ready.
struct MetaStartUp {
    // Builds the rechargeable-component controller and, right after it, the timed-events
    // controller for this start and registers both in the locator; the events controller
    // registers its own commands at user-ready.
    static void InstallItemControllers(MainController& controller, StartUpServices& services);
    static void RegisterValidations(IValidationService& validationService);
    static void UnregisterValidations(IValidationService& validationService);
};
