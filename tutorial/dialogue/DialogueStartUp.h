#pragma once

class MainController;
class StartUpServices;

namespace DialogueStartUp {

// The dialogue's place in the start-up: the dialogue service over a dialogue view factory on
// the start's menu factory, registered with the locator (also as the meta game's
// IDialogueService). Needs the menu factory, which the UI services put there before.
void InstallDialogueService(MainController& controller, StartUpServices& services);

}  // namespace DialogueStartUp
