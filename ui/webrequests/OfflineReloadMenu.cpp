/*
 * Pauses the game while the server is out of reach and paces the player's tries. A click resumes
 * the request manager, notes the real time and swaps the active button for the greyed one; Update
 * counts down and swaps them back. A completed request closes the menu, and disabling it restores
 * the time scale and drops the subscription.
 */
#include "ui/webrequests/OfflineReloadMenu.h"

#include <algorithm>
#include <string>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "shell/webrequests/AppWebRequests.h"
#include "state/webrequests/IWebServiceRequestManager.h"
#include "ui/views/FixedMenu.h"

void OfflineReloadMenu::TryCreate(Halvorn::AssetManagement::IAssetManager& assetManager,
                                  IWebServiceRequestManager* webServiceRequestManager) {
    // With a menu already open the new manager is ignored, and the open menu keeps the one it has.
    if (engine::FindObjectOfType<OfflineReloadMenu>())
        return;
    FixedMenu* menu = FixedMenu::Create(assetManager, TEMPLATE_PATH);
    if (!menu)
        return;
    if (auto* reloadMenu = menu->GetComponent<OfflineReloadMenu>())
        reloadMenu->Inject(webServiceRequestManager);
}

// Creation can enable the menu before it has a manager, so OnEnable may have subscribed to
// nothing. An enabled menu therefore moves its subscription from the old manager to the new one
// here; a disabled one leaves that to OnEnable.
void OfflineReloadMenu::Inject(IWebServiceRequestManager* manager) {
    if (isActiveAndEnabled())
        Unsubscribe();
    webServiceRequestManager = manager;
    if (isActiveAndEnabled())
        Subscribe();
}

void OfflineReloadMenu::Subscribe() {
    if (webServiceRequestManager)
        webServiceRequestManager->RequestCompletedEvent.Add(this, &OfflineReloadMenu::OnRequestCompleted);
}

void OfflineReloadMenu::Unsubscribe() {
    if (webServiceRequestManager)
        webServiceRequestManager->RequestCompletedEvent.Remove(this, &OfflineReloadMenu::OnRequestCompleted);
}

void OfflineReloadMenu::OnEnable() {
    Subscribe();
    // Must be read before the scale is set to 0, or closing the menu would leave the game paused.
    previousTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void OfflineReloadMenu::OnDisable() {
    engine::Time::SetTimeScale(previousTimeScale);
    Unsubscribe();
}

void OfflineReloadMenu::Update() {
    if (!disabledTryButton || !disabledTryButton->activeSelf())
        return;
    // Real time: the countdown runs while game time stands still.
    const float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup()) - previousTryTime;
    if (elapsed > waitDuration) {
        disabledTryButton->SetActive(false);
        if (enabledTryButton)
            enabledTryButton->SetActive(true);
    } else if (waitDurationText) {
        // The cast drops the fraction: with a wait of 4 and 0.5 seconds gone, 3.5 shows as "3",
        // and the last second shows as "0".
        waitDurationText->SetText(std::to_string(static_cast<int>(waitDuration - elapsed)));
    }
}

float OfflineReloadMenu::NextWaitDuration(float waitDuration) {
    // After 32 the doubled 64 is cut to 60, and 60 then stays 60.
    return waitDuration == 0 ? INITIAL_WAIT_DURATION : std::min(waitDuration * 2, MAX_WAIT_DURATION);
}

void OfflineReloadMenu::OnTryAgainClick() {
    AppWebRequests::TryResumeWebServiceRequestManager(webServiceRequestManager);
    previousTryTime = static_cast<float>(engine::Time::realtimeSinceStartup());
    waitDuration = NextWaitDuration(waitDuration);
    if (disabledTryButton)
        disabledTryButton->SetActive(true);
    if (enabledTryButton)
        enabledTryButton->SetActive(false);
}

void OfflineReloadMenu::OnRequestCompleted() {
    // Closing goes through the fixed menu on the same object, whose removal leads to OnDisable.
    if (auto* menu = GetComponent<FixedMenu>())
        menu->OnBackClick();
}
