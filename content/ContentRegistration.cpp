#include "content/ContentRegistration.h"

#include "foundation/assets/FoundationDataAssets.h"

void RegisterContentClasses() {
    Halvorn::AssetManagement::RegisterFoundationDataAssets();
}
