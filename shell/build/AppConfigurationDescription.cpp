/*
 * Makes the configuration class's two fields known to reflection by name.
 */
#include "shell/build/AppConfigurationDescription.h"

#include "engine/reflection/Reflect.h"

void RegisterAppConfigurationDescription() {
    // The initializer of a local static runs once, so repeated calls register nothing more.
    static const bool registered = [] {
        engine::Reflect<AppConfigurationDescription>("AppConfigurationDescription")
            .Field("id", &AppConfigurationDescription::id)
            .Field("supportEmailAddress", &AppConfigurationDescription::supportEmailAddress);
        return true;
    }();
    (void)registered;
}
