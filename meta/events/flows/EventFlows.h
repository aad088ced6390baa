#pragma once

#include <memory>

#include "foundation/assets/content/AssetReference.h"
#include "foundation/locator/IServiceConsumer.h"
#include "meta/flows/FlowComponent.h"

class FlowStack;
class HomeView;
class TimedEventGameView;
class TimedEventItem;
class TimedEventItemDescription;
class TimedEventsController;
class View;
class ViewManager;

// A timed event's game screen over the home screen: consumed items count its tokens, each
// milestone reached shows the progress screen, the summary button shows the summary, and the
// flow ends when the game screen closes or the event's time is up.
class EventFlowController : public FlowComponent, public Halvorn::IServiceConsumer {
  public:
    Halvorn::AssetManagement::AssetReference eventSummaryViewReference;
    Halvorn::AssetManagement::AssetReference eventProgressViewReference;
    // Not used by this flow (the home screen's expired button opens it).
    Halvorn::AssetManagement::AssetReference eventCompleteViewReference;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartFlow() override;
    void StopFlow() override;
    void TearDownFlow() override;

    TimedEventGameView* gameView() const { return gameView_.Get(); }

  private:
    void OnEventProgressed(const std::shared_ptr<TimedEventItem>& item);
    void OnEventExpired(const std::shared_ptr<TimedEventItem>& item);
    void OnGameViewDestroyed(View* view);
    void OnShowTimedEventSummary();
    void OnProgressViewClosed(View* view);
    void Leave();

    TimedEventsController* timedEventsController_ = nullptr;
    FlowStack* flowStack_ = nullptr;
    ViewManager* viewManager_ = nullptr;
    engine::Ref<TimedEventGameView> gameView_;
    engine::Ref<HomeView> homeView_;
    engine::Ref<View> progressView_;
    engine::Ref<View> summaryView_;
    std::uint64_t progressed_ = 0, expired_ = 0, summary_ = 0;
};

// Starts the event a completed task names: it opens the event's game screen over the home
// screen and hands over to the event flow. When no event starts (another one is current, or this
// one ran before) it leaves the stack, so the main menu goes on.
class UnlockEventFlowController : public FlowComponent, public Halvorn::IServiceConsumer {
  public:
    engine::Ref<EventFlowController> eventFlowController;

    void Setup(const TimedEventItemDescription* timedEventDescription) {
        timedEventDescription_ = timedEventDescription;
    }
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void StartFlow() override;
    void StopFlow() override;
    void TearDownFlow() override {}

  private:
    void OnEventStarted(const std::shared_ptr<TimedEventItem>& item);

    const TimedEventItemDescription* timedEventDescription_ = nullptr;
    TimedEventsController* timedEventsController_ = nullptr;
    FlowStack* flowStack_ = nullptr;
    ViewManager* viewManager_ = nullptr;
    std::uint64_t started_ = 0;
    bool replaced_ = false;
};
