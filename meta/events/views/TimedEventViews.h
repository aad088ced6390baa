#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceConsumer.h"
#include "meta/views/rewards/RewardsView.h"

namespace engine {
class TextGraphic;
}
class AppointmentDisplay;
class RewardListDisplay;
class TimedEventItem;
class TimedEventsController;
class ViewManager;

// The screens and buttons of the current timed event. Each expects a current event when it is
// created; the flows open them only while there is one.

// The event's summary: the time left, the merged complete rewards earned so far, and what
// reaching the current target adds.
class TimedEventView : public RewardsView {
  public:
    engine::Ref<RewardListDisplay> nextRewardList;
    engine::Ref<AppointmentDisplay> appointmentDisplay;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    TimedEventsController* timedEventsController_ = nullptr;
};

// Shown after each milestone reached: "Milestone Level <n>" with the milestone's 1-based number
// and what it paid.
class TimedEventProgressView : public RewardsView {
  public:
    engine::Ref<engine::TextGraphic> milestoneLevelText;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Awake() override;
    // The collect button's handler: the rewards were applied when the milestone was reached.
    void CollectRewards() { Back(); }

  private:
    TimedEventsController* timedEventsController_ = nullptr;
};

// The collection of an expired event: the merged complete rewards, paid as the view is set up.
class TimedEventCompleteView : public RewardsView {
  public:
    engine::Ref<engine::TextGraphic> milestoneLevelText;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void SetEvent(const std::shared_ptr<TimedEventItem>& currentEvent);

  private:
    TimedEventsController* timedEventsController_ = nullptr;
};

// The event's button on its game screen: the time left and the milestone level.
class GameViewEventButton : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    GameViewEventButton() { receivesFrameCalls_ = false; }

    engine::Ref<AppointmentDisplay> appointmentDisplay;
    engine::Ref<engine::TextGraphic> milestoneText;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void WriteLevel();

    TimedEventsController* timedEventsController_ = nullptr;
    std::uint64_t progressed_ = 0;
};

// The home screen's button into the running event, shown with its time left while one is active.
class HomeViewEventButton : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    HomeViewEventButton() { receivesFrameCalls_ = false; }

    engine::Ref<AppointmentDisplay> appointmentDisplay;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Awake() override;
    void OnDestroy() override;
    void SetVisibility();

  private:
    TimedEventsController* timedEventsController_ = nullptr;
    std::uint64_t started_ = 0, expired_ = 0;
};

// The home screen's button that collects an expired event, shown exactly while one waits.
class HomeViewEventExpiredButton : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    HomeViewEventExpiredButton() { receivesFrameCalls_ = false; }

    Halvorn::AssetManagement::AssetReference eventCompleteViewReference;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Awake() override;
    void OnDestroy() override;
    void SetVisibility();
    // The button's handler: opens the complete view, which pays the event.
    void OnCompleteEvent();

  private:
    TimedEventsController* timedEventsController_ = nullptr;
    ViewManager* viewManager_ = nullptr;
    std::shared_ptr<TimedEventItem> timedEvent_;
    std::uint64_t completed_ = 0, expired_ = 0;
};
