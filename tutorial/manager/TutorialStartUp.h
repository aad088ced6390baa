#pragma once

class IValidationService;
class MainController;
class StartUpServices;

// What tutorials add to the app's start-up: the tutorial manager, made right after the offline
// services and registered for this start (it leaves the user-ready event when the start ends),
// and the tutorial commands registered once the user is ready.
struct TutorialStartUp {
    static void InstallTutorial(MainController& controller, StartUpServices& services);
    static void RegisterValidations(IValidationService& validationService);
    static void UnregisterValidations(IValidationService& validationService);
};
