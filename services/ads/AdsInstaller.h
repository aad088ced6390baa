#pragma once

class MainController;
class StartUpServices;

// Builds the ad service of an app start in its place of the start-up order:
// the main controller holds it (it is no registered service), hands it the
// player once the account is ready, tells it of every move to the background
// and back, and destroys it with the start.
void InstallAds(MainController& controller, StartUpServices& services);
