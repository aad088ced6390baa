#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/locator/IServiceConsumer.h"

class AreaController;
class CompleteOrderEventArgs;
class EventBus;
class IAccountManager;

namespace engine {
class CanvasGroup;
}

// The board screen's tasks button: it fades in and starts to shake, after a
// delay, once an order makes a task of the active area affordable, and fades
// out when no task is. It follows completed orders for its whole life, so it
// is up to date also while the board screen is hidden.
class GameViewTaskButton : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    engine::Event<> OpenTasks;

    float fadeDuration = 2.0f;
    float shakeInitialDelay = 0;
    float shakeLoopCooldown = 0;
    int shakeLoopCount = 0;
    float shakeDuration = 0;
    float shakeStrength = 0;
    float shakeRandomness = 0;

    bool isShowing() const { return isShowing_; }

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Refresh(bool animate);
    // The button's entry point.
    void OnOpenTasks() { OpenTasks.Invoke(); }

  private:
    void OnCompleteOrder(engine::Object*, const CompleteOrderEventArgs&) { Refresh(true); }
    int AffordableTaskCount() const;
    void Show(bool animate);
    void Hide(bool animate);
    void FinishHide();
    engine::Routine ShakeRoutine();
    void StopShake();

    EventBus* eventBus_ = nullptr;
    engine::Ref<AreaController> areaController_;
    IAccountManager* accountManager_ = nullptr;
    engine::Ref<engine::CanvasGroup> canvasGroup_;
    engine::RoutineHandle shakeRoutine_;
    engine::Tween::Ptr shakeSequence_;
    bool isShowing_ = false;
    bool listening_ = false;
    bool destroyed_ = false;
};
