/*
 * Fills the widgets that show a timed event. A milestone entry takes its number and state from the
 * event item at Init and does not follow later progress by itself, while the token display reads
 * the events controller again at each Refresh.
 */
#include "meta/events/views/TimedEventWidgets.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/events/TimedEventItem.h"
#include "meta/events/TimedEventsController.h"
#include "ui/widgets/LevelProgressTexts.h"
#include "ui/widgets/ProgressBar.h"

// With `current` = 3, index 4 is Locked, 3 is Next, 2 is Current, and 1 and 0 are Completed. With
// `current` = 0 the first entry is Next and none is Current or Completed.
TimedEventMilestoneEntryState TimedEventMilestoneEntry::StateOf(int milestoneIndex, int current) {
    if (milestoneIndex > current)
        return TimedEventMilestoneEntryState::Locked;
    if (milestoneIndex == current)
        return TimedEventMilestoneEntryState::Next;
    if (milestoneIndex == current - 1)
        return TimedEventMilestoneEntryState::Current;
    return TimedEventMilestoneEntryState::Completed;
}

void TimedEventMilestoneEntry::Init(const TimedEventItem& timedEventItem, int milestoneIndex) {
    // Indices count from 0, so index 0 reads "1".
    const std::string number = std::to_string(milestoneIndex + 1);
    for (const auto& text : entryNumberTexts)
        if (engine::TextGraphic* label = text.Get())
            label->SetText(number);
    state_ = StateOf(milestoneIndex, timedEventItem.milestoneIndex);
    // Sets each display, not just the matching one, so another Init also switches the old state's
    // object off.
    for (const auto& display : stateDisplays)
        if (TimedEventMilestoneEntryStateDisplay* shown = display.Get())
            shown->gameObject()->SetActive(shown->state == state_);
}

void TimedEventTokenProgressDisplay::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    timedEventsController_ = serviceLocator.GetService<TimedEventsController>();
    Refresh();
}

void TimedEventTokenProgressDisplay::Awake() {
    Refresh();
}

// Called by both AssignServices and Awake, so it has to work before the controller is known.
void TimedEventTokenProgressDisplay::Refresh() {
    if (!initialized) {
        initialized = true;
        LevelProgressTexts::ShowEmpty(levelLabel.Get(), progressBar.Get(), progressBarLabel.Get());
    }
    // The views open only while an event is current; without one there is nothing to count.
    if (!timedEventsController_ || !timedEventsController_->hasEvent())
        return;
    const TimedEventsController& events = *timedEventsController_;
    LevelProgressTexts::Show(levelLabel.Get(), progressBar.Get(), progressBarLabel.Get(),
                             events.milestoneLevel(), events.progressToNextMilestone(), events.tokenCount(),
                             events.currentTokenTarget(), kBarSeconds);
}

// Without a bar nothing can animate, so the display counts as finished.
bool TimedEventTokenProgressDisplay::isRefreshing() const {
    const ProgressBar* bar = progressBar.Get();
    return bar && bar->isAnimating();
}
