/*
 * Runs the installers of the start-up places and ends what they built. The installer table is
 * shared by the whole process, while owned objects and tear-down actions belong to one instance.
 */
#include "shell/main/StartUpServices.h"

#include "foundation/locator/ServiceLocator.h"

void StartUpServices::Register(engine::Object* service) {
    serviceLocator_.Register(service);
}

void StartUpServices::TearDown() {
    while (!tearDown_.empty()) {
        // Taken off the list before it runs, so an action may call OnTearDown or TearDown itself:
        // it is not run twice, and one it adds runs next.
        auto action = std::move(tearDown_.back());
        tearDown_.pop_back();
        action();
    }
    while (!owned_.empty()) owned_.pop_back();
}

std::map<StartUpSlot, StartUpServices::Installer>& StartUpServices::Installers() {
    static std::map<StartUpSlot, Installer> installers;
    return installers;
}

void StartUpServices::SetInstaller(StartUpSlot slot, Installer installer) {
    Installers()[slot] = std::move(installer);
}

void StartUpServices::ClearInstallers() {
    Installers().clear();
}

void StartUpServices::Install(StartUpSlot slot, MainController& controller) {
    const auto at = Installers().find(slot);
    // A place may also hold an empty function; calling that would throw std::bad_function_call.
    if (at != Installers().end() && at->second)
        at->second(controller, *this);
}
