#include "content/ContentRegistration.h"

#include "foundation/assets/FoundationDataAssets.h"
#include "state/context/RulesDataAssets.h"
#include "state/items/ItemDataAssets.h"
#include "state/services/ServiceDataAssets.h"
#include "ui/audio/AudioSourceDescription.h"

void RegisterContentClasses() {
    Halvorn::AssetManagement::RegisterFoundationDataAssets();
    RegisterItemDataAssets();
    RegisterRulesDataAssets();
    RegisterServiceDataAssets();
    RegisterAudioSourceDescription();
}
