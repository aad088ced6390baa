/*
 * Asks for the controller on each call, so a later one is found.
 */
#include "board/gestures/MainLocator.h"

#include "shell/main/MainController.h"

Halvorn::ServiceLocator* MainControllerLocator() {
    MainController* controller = MainController::instance();
    return controller ? controller->serviceLocator() : nullptr;
}
