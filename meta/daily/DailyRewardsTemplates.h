#pragma once

// The daily chest's screen, registered under its template name.
namespace DailyRewardsTemplates {

inline constexpr const char* kDailyRewardsView = "Views/Economy/DailyRewardsView";
inline constexpr const char* kOpenButtonTag = "Daily.OpenButton";

void Register();

}  // namespace DailyRewardsTemplates
