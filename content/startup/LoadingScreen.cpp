/*
 * Drives the first scene's screen from the launcher: each frame copies the loading progress into
 * the bar, and a failed start or missing content becomes an error text with a retry button. The
 * failed start arrives as an event that sets startFailed_, while missing content is asked for in
 * Update. That flag later decides whether the retry button restarts the app or only repeats the
 * loading. Widget pointers may be null and are checked before use.
 */
#include "content/startup/LoadingScreen.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/build/BuildInfo.h"
#include "shell/build/GameVersionText.h"
#include "shell/loading/LoadingProgress.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/MainController.h"
#include "state/services/OfflineUserService.h"
#include "ui/support/VerdaneEmailUtils.h"

void LoadingScreen::Start() {
    AppLauncher* launcher = AppLauncher::instance();
    if (!launcher)
        return;
    // The handler captures this, so OnDestroy has to remove it with the handle kept here, or the
    // launcher could call into a destroyed screen.
    startFailedSubscription_ = launcher->StartFailedEvent.Add([this](const std::string&) {
        startFailed_ = true;
        ShowError("The game could not start.");
        if (contactSupport)
            contactSupport->gameObject()->SetActive(true);
    });
}

void LoadingScreen::OnDestroy() {
    if (AppLauncher* launcher = AppLauncher::instance()) {
        launcher->StartFailedEvent.Remove(startFailedSubscription_);
    }
}

void LoadingScreen::Update() {
    ShowVersionWhenKnown();
    AppLauncher* launcher = AppLauncher::instance();
    if (!launcher || !launcher->loadingProgress())
        return;
    shownProgress_ = std::clamp(launcher->loadingProgress()->GetProgress(), 0.0f, 1.0f);
    if (bar)
        bar->SetFillAmount(shownProgress_);
    // A failed start keeps its own message: without the flag, missing content would overwrite it
    // on the next frame.
    if (!startFailed_ && launcher->contentMissing())
        ShowError("The game's content could not be loaded.");
    // Progress that cannot be written is told at once, while the player can still act on it.
    if (MainController* controller = MainController::instance();
        controller && controller->userService() && status)
        if (const auto problem = controller->userService()->saveProblem(); problem && status->text().empty())
            status->SetText(*problem);
}

void LoadingScreen::ShowVersionWhenKnown() {
    // The label's active state doubles as the done mark: it has to start inactive, and once shown
    // its services are not assigned again.
    if (!version || version->gameObject()->activeSelf())
        return;
    MainController* controller = MainController::instance();
    Halvorn::ServiceLocator* locator = controller ? controller->serviceLocator() : nullptr;
    if (!locator || !locator->GetServiceOrDefault<IBuildInfoProvider>())
        return;
    version->AssignServices(*locator);
    version->gameObject()->SetActive(true);
}

void LoadingScreen::ShowError(const std::string& text) {
    if (status)
        status->SetText(text);
    if (retry)
        retry->gameObject()->SetActive(true);
}

void LoadingScreen::OnRetryClicked() {
    AppLauncher* launcher = AppLauncher::instance();
    if (!launcher)
        return;
    if (retry)
        retry->gameObject()->SetActive(false);
    if (status)
        status->SetText("");
    if (contactSupport)
        contactSupport->gameObject()->SetActive(false);
    if (startFailed_) {
        // Cleared before the restart, so that a failure raised during the call sets it again and
        // is not lost.
        startFailed_ = false;
        launcher->RestartApp();
    } else {
        launcher->RetryLoading();
    }
}

void LoadingScreen::OnContactSupportClicked() {
    VerdaneEmailUtils::OpenEmailComposerForSupport("Issue (Start-up Failed)", "");
}

void LoadingScreen::RemapReferences(const engine::CloneMap& map) {
    bar = map.Map(bar);
    status = map.Map(status);
    retry = map.Map(retry);
    contactSupport = map.Map(contactSupport);
    version = map.Map(version);
}
