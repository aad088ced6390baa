#pragma once

class MainController;
class StartUpServices;

// The last step of the main controller's start: a hints manager on the controller's own object,
// given the locator, registered, and handed every hint of the description database. It goes
// with the start's tear-down, stopping a running hint while the tutorial manager still lives.
void InstallHints(MainController& controller, StartUpServices& services);
