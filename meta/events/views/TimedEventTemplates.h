#pragma once

namespace engine {
class UiNode;
}
class HomeView;
class TimedEventGameView;

// The timed event's screens, registered under their template names, the bar of its game view
// and the home screen's two event buttons.
namespace TimedEventTemplates {

// The festival's game view is a board game view (the content's) holding the event bar.
inline constexpr const char* kFireflyFestivalGameView = "Views/Event/FireflyFestivalGameView";
inline constexpr const char* kTimedEventView = "Views/Event/TimedEventView";
inline constexpr const char* kTimedEventProgressView = "Views/Event/TimedEventProgressView";
inline constexpr const char* kTimedEventCompleteView = "Views/Event/TimedEventCompleteView";

inline constexpr const char* kTokenCounterTag = "Event.TokenCounter";
inline constexpr const char* kSummaryButtonTag = "Event.SummaryButton";
inline constexpr const char* kHomeEventButtonTag = "Home.EventButton";
inline constexpr const char* kHomeEventExpiredButtonTag = "Home.EventExpiredButton";

// The home screen's buttons into the running event and to the collection of an expired one.
void AddHomeEventButtons(engine::UiNode& parent, HomeView* view);
// The event's bar on its game view, filling `parent`: the event button with the milestone level
// and the time left, the token counter (tagged Event.TokenCounter) and the summary button.
void AddEventBar(engine::UiNode& parent, TimedEventGameView* view);

void Register();

}  // namespace TimedEventTemplates
