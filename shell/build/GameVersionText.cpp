/*
 * Fetches the build info provider from the service locator and formats its three values into the
 * label.
 */
#include "shell/build/GameVersionText.h"

#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/TextFormat.h"
#include "shell/build/BuildInfo.h"

void GameVersionText::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    buildInfoProvider = serviceLocator.GetService<IBuildInfoProvider>();
}

void GameVersionText::RefreshVisuals() {
    // OnEnable also leads here, possibly before AssignServices has run; the label then keeps its
    // text until the next refresh.
    if (!label || !buildInfoProvider)
        return;
    label->SetText(TextFormat::Format("{0} / {1} / {2}", buildInfoProvider->applicationVersion(),
                                      buildInfoProvider->buildId(),
                                      buildInfoProvider->balananceDataVersion()));
}
