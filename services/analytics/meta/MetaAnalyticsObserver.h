#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

class AnalyticsEvent;
class AnalyticsSuite;
class AreaItem;
class CompleteAreaEventArgs;
class CompleteTaskSuccessEventArgs;
class EventBus;
class UnlockAreaEventArgs;
class UnlockAreaGroupEventArgs;
namespace engine {
class Object;
}

// Reports the meta-game's progress: areas unlocked with their open tasks, tasks completed with
// the tasks they opened, areas completed. Failed outcomes are not reported.
class MetaAnalyticsObserver : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    // A later start injects again: the previous start's subscriptions go first.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnDestroy() override;
    // Lets go of the services of a start that is ending.
    void ReleaseServices();

  private:
    void Unsubscribe();
    void Send(std::unique_ptr<AnalyticsEvent> analyticsEvent);
    void SendAreaUnlocked(const AreaItem& area);
    void OnUnlockArea(engine::Object*, const UnlockAreaEventArgs& args);
    void OnUnlockAreaGroup(engine::Object*, const UnlockAreaGroupEventArgs& args);
    void OnCompleteTask(engine::Object*, const CompleteTaskSuccessEventArgs& args);
    void OnCompleteArea(engine::Object*, const CompleteAreaEventArgs& args);

    AnalyticsSuite* analyticsSuite_ = nullptr;
    engine::Ref<EventBus> eventBus_;  // weak: at a tear-down the bus can go first
};
