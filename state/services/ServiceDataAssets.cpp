/*
 * Binds the name fields to their balance-data keys, inside a static initialiser so that only the
 * first call registers and later calls do nothing.
 */
#include "state/services/ServiceDataAssets.h"

#include "engine/reflection/Reflect.h"
#include "state/services/RandomNamesDescription.h"

void RegisterServiceDataAssets() {
    static const bool registered = [] {
        engine::Reflect<RandomNamesDescription>("RandomNamesDescription")
            .Field("id", &RandomNamesDescription::id)
            .Field("firstNames", &RandomNamesDescription::firstNames)
            .Field("lastNames", &RandomNamesDescription::lastNames);
        return true;
    }();
    (void)registered;
}
