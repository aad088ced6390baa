/*
 * Connects the attribution SDK with the launcher, the ad manager and the analytics suite. The
 * SDK's callback leaves a record in newAttribution, and Update later takes it out and sends it as
 * an analytics event. Launcher events and service injection both re-evaluate isReady, which
 * decides whether the component is enabled and so whether Update runs. Ad events take a shorter
 * path, from the ad manager through Track straight to the SDK. The launcher and controller
 * subscriptions are made in Awake and undone in OnDestroy.
 */
#include "services/attribution/AttributionBehaviour.h"

#include "engine/scene/GameObject.h"
#include "foundation/locator/ServiceLocator.h"
#include "services/ads/AdManager.h"
#include "services/attribution/AttributionEventToken.h"
#include "shell/build/GameConstants.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/MainController.h"
#include "state/analytics/AnalyticsEvent.h"
#include "state/analytics/AnalyticsSuite.h"

void AttributionBehaviour::Awake() {
    // A duplicate has to leave before it subscribes or configures the SDK; otherwise ad events
    // would be tracked twice.
    if (instance && instance != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    instance = this;
    // Normally false at this point, so the per-frame step stays off until the launcher's event and
    // the analytics suite have both arrived, in either order.
    SetEnabled(isReady());
    mainController = MainController::instance();
    if (AppLauncher* launcher = AppLauncher::instance()) {
        launcher->ReadyEvent.Add(this, &AttributionBehaviour::OnAppLauncherReady);
        launcher->RestartEvent.Add(this, &AttributionBehaviour::OnAppLauncherRestart);
        listeningToLauncher_ = true;
    }
    engine::IAttributionSdk& sdk = engine::IAttributionSdk::Current();
    engine::AttributionConfig config;
    config.appToken = GameConstants::ATTRIBUTION_APP_TOKEN();
    config.environment = engine::AttributionEnvironment::Production;
    config.logLevel = engine::AttributionLogLevel::Assert;
    config.launchDeferredDeeplink = false;
    // The callback only keeps the record; the per-frame step sends it.
    const engine::Ref<AttributionBehaviour> self(this);
    config.attributionChanged = [self](std::shared_ptr<const engine::AttributionRecord> attribution) {
        if (AttributionBehaviour* live = self.Get())
            live->newAttribution = std::move(attribution);
    };
    // The configuration, callback included, is handed over before Start, so a receiver is in place
    // for the first report.
    sdk.Configure(config);
    sdk.AddTo(*gameObject());
    sdk.Start();
    if (MainController* controller = mainController.Get())
        controller->InitializationEvent.Add(this, &AttributionBehaviour::OnMainControllerInitialized);
}

void AttributionBehaviour::OnAppLauncherReady() {
    isAppLauncherReady = true;
    SetEnabled(isReady());
}

void AttributionBehaviour::OnAppLauncherRestart() {
    // Only the flag is cleared. A record that arrives during the restart stays in newAttribution
    // until the component is enabled again.
    isAppLauncherReady = false;
    SetEnabled(false);
}

void AttributionBehaviour::OnMainControllerInitialized(MainController& controller) {
    AttachAdHandlers(controller.adManager());
    if (Halvorn::IServiceLocator* locator = controller.serviceLocator())
        AssignServices(*locator);
}

void AttributionBehaviour::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    // A locator without a suite sets this to null, which makes isReady false and switches the
    // component off.
    analyticsSuite = serviceLocator.GetServiceOrDefault<AnalyticsSuite>();
    SetEnabled(isReady());
}

void AttributionBehaviour::AttachAdHandlers(AdManager* adManager) {
    // Each start has its own ad manager: leave the old one, attach once to the new one.
    DetachAdHandlers();
    adManager_ = adManager;
    if (!adManager)
        return;
    adManager->AdViewedEvent.Add(this, &AttributionBehaviour::OnAdViewed);
    adManager->AdClickedEvent.Add(this, &AttributionBehaviour::OnAdClicked);
}

void AttributionBehaviour::DetachAdHandlers() {
    // The previous manager may already be destroyed, and then there is nothing to unsubscribe
    // from.
    if (AdManager* previous = adManager_.Get()) {
        previous->AdViewedEvent.Remove(this, &AttributionBehaviour::OnAdViewed);
        previous->AdClickedEvent.Remove(this, &AttributionBehaviour::OnAdClicked);
    }
    adManager_.Reset();
}

void AttributionBehaviour::Update() {
    if (!newAttribution)
        return;
    // Emptied before sending, so a record goes out once, and one that is reported during the send
    // is kept for a later frame instead of being cleared with the old one.
    const auto attribution = std::exchange(newAttribution, nullptr);
    SendAttribution(*attribution);
}

void AttributionBehaviour::SendAttribution(const engine::AttributionRecord& attribution) {
    // The record has already been taken from newAttribution, so without a suite it is lost; the
    // enabled state normally keeps Update from getting here in that case.
    if (!analyticsSuite)
        return;
    AnalyticsEvent event(AnalyticsEventName::attributionUpdate);
    // A field the service left out is passed as an empty string, so AddParam is called for all
    // seven parameters every time.
    auto text = [](const std::optional<std::string>& field) { return field.value_or(std::string()); };
    event.AddParam(AnalyticsEventParameter::attrAdgroup, text(attribution.adgroup));
    event.AddParam(AnalyticsEventParameter::attrCampaign, text(attribution.campaign));
    event.AddParam(AnalyticsEventParameter::attrCreative, text(attribution.creative));
    event.AddParam(AnalyticsEventParameter::attrNetwork, text(attribution.network));
    event.AddParam(AnalyticsEventParameter::attrTrackerName, text(attribution.trackerName));
    event.AddParam(AnalyticsEventParameter::attrTrackerToken, text(attribution.trackerToken));
    event.AddParam(AnalyticsEventParameter::attrAdid, text(attribution.adid));
    analyticsSuite->SendUnmodified(event);
}

// Asks the controller on each call, so a change of account applies from the next event on. With no
// live controller the event is tracked.
void AttributionBehaviour::Track(const char* eventToken) {
    // No tracking for a sandbox account.
    if (MainController* controller = mainController.Get(); controller && controller->ShouldDisableAnalytics())
        return;
    engine::IAttributionSdk::Current().TrackEvent(eventToken);
}

void AttributionBehaviour::OnAdViewed(bool completed) {
    // A view that was not completed sends no token.
    if (completed)
        Track(AttributionEventToken::AD_VIEW);
}

void AttributionBehaviour::OnAdClicked() {
    Track(AttributionEventToken::AD_CLICK);
}

void AttributionBehaviour::OnDestroy() {
    // Only the registered instance has subscriptions to undo. A duplicate returns without touching
    // the shared pointer, which still refers to the surviving copy.
    if (instance == this)
        instance = nullptr;
    else
        return;
    // The launcher is looked up again rather than stored, since it may be gone by now.
    if (listeningToLauncher_)
        if (AppLauncher* launcher = AppLauncher::instance()) {
            launcher->ReadyEvent.Remove(this, &AttributionBehaviour::OnAppLauncherReady);
            launcher->RestartEvent.Remove(this, &AttributionBehaviour::OnAppLauncherRestart);
        }
    listeningToLauncher_ = false;
    if (MainController* controller = mainController.Get())
        controller->InitializationEvent.Remove(this, &AttributionBehaviour::OnMainControllerInitialized);
    DetachAdHandlers();
    mainController.Reset();
}
