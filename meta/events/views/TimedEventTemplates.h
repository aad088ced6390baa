#pragma once

namespace engine {
class UiNode;
}
class HomeView;

// The timed event's screens, registered under their template names, and the home screen's two
// event buttons.
namespace TimedEventTemplates {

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

void Register();

}  // namespace TimedEventTemplates
