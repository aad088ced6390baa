#pragma once

#include <memory>

#include "engine/attribution/AttributionSdk.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

class AdManager;
class AnalyticsSuite;
class MainController;

// Reports installs to the attribution service: one persistent copy (a
// second destroys itself) starts the SDK once per process, tracks completed
// ad views and ad clicks (never for a sandbox account) and turns the latest
// attribution the service reports into an analytics event, sent from its
// per-frame step once the launcher is ready and the analytics suite known.
// An attribution reported before then waits; only the latest is sent.
class AttributionBehaviour : public engine::Cloneable<AttributionBehaviour>,
                             public Halvorn::IServiceConsumer {
  public:
    static inline AttributionBehaviour* instance = nullptr;

    std::shared_ptr<const engine::AttributionRecord> newAttribution;
    engine::Ref<MainController> mainController;
    AnalyticsSuite* analyticsSuite = nullptr;
    bool isAppLauncherReady = false;

    bool isReady() const { return isAppLauncherReady && analyticsSuite != nullptr; }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnAppLauncherReady();
    void OnAppLauncherRestart();
    void OnMainControllerInitialized(MainController& controller);
    void OnAdViewed(bool completed);
    void OnAdClicked();
    void SendAttribution(const engine::AttributionRecord& attribution);
    void AttachAdHandlers(AdManager* adManager);
    void DetachAdHandlers();
    void Track(const char* eventToken);

    engine::Ref<AdManager> adManager_;
    bool listeningToLauncher_ = false;
};
