#pragma once

class IValidationService;
class MainController;
class StartUpServices;

// What the meta game adds to the app's start-up: the timed-events controller among the item
// controllers, and the level-up command registered at user-ready.
struct MetaStartUp {
    // Builds the timed-events controller for this start and registers it in the locator; it
    // registers its own commands at user-ready.
    static void InstallTimedEventsController(MainController& controller, StartUpServices& services);
    static void RegisterValidations(IValidationService& validationService);
    static void UnregisterValidations(IValidationService& validationService);
};
