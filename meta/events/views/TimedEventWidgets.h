#pragma once

#include <memory>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/displays/IAsyncRefreshable.h"
#include "ui/displays/IRefreshable.h"
#include "ui/displays/StateDisplay.h"
#include "ui/views/View.h"

namespace engine {
class TextGraphic;
}
class ProgressBar;
class TimedEventItem;
class TimedEventsController;

// Where a milestone stands for the player: after the one counted towards (Locked), the one
// counted towards (Next), the one reached last (Current), or reached before (Completed).
OSTREL_NAMED_ENUM(TimedEventMilestoneEntryState, int, Locked, Next, Current, Completed)

// An object shown only while its milestone entry is in this state.
class TimedEventMilestoneEntryStateDisplay : public StateDisplay<TimedEventMilestoneEntryState> {};

// One milestone in the event's list: its number and the object of its state.
class TimedEventMilestoneEntry : public engine::Component {
  public:
    TimedEventMilestoneEntry() { receivesFrameCalls_ = false; }

    std::vector<engine::Ref<engine::TextGraphic>> entryNumberTexts;
    std::vector<engine::Ref<TimedEventMilestoneEntryStateDisplay>> stateDisplays;

    // The state of the entry at `milestoneIndex` of an event counted towards `current`.
    static TimedEventMilestoneEntryState StateOf(int milestoneIndex, int current);
    // The index must name a milestone of the event.
    void Init(const TimedEventItem& timedEventItem, int milestoneIndex);
    TimedEventMilestoneEntryState state() const { return state_; }

  private:
    TimedEventMilestoneEntryState state_ = TimedEventMilestoneEntryState::Locked;
};

// The current event's milestone level, a bar that moves to the progress within the current
// step over a second, and "tokens/needed" of that step. Until its first refresh it reads "0", an
// empty bar and "N/A".
class TimedEventTokenProgressDisplay : public engine::Component,
                                       public Halvorn::IServiceConsumer,
                                       public IRefreshable,
                                       public IAsyncRefreshable {
  public:
    TimedEventTokenProgressDisplay() { receivesFrameCalls_ = false; }

    static constexpr float kBarSeconds = 1.0f;

    engine::Ref<ProgressBar> progressBar;
    engine::Ref<engine::TextGraphic> levelLabel;
    engine::Ref<engine::TextGraphic> progressBarLabel;
    bool initialized = false;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Awake() override;
    void Refresh() override;
    bool isRefreshing() const override;

  private:
    TimedEventsController* timedEventsController_ = nullptr;
};

// The game screen of an event; its summary button asks the event flow for the summary.
class TimedEventGameView : public View {
  public:
    engine::Event<> ShowTimedEventSummary;
    void OnShowTimedEventSummary() { ShowTimedEventSummary.Invoke(); }
};
