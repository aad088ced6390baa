/*
 * Guards reports with the progress the service already holds, and tracks whether a load has
 * succeeded.
 */
#include "services/achievements/RemoteAchievements.h"

#include "meta/achievements/Achievement.h"

void RemoteAchievements::LoadAchievements(const std::string& id) {
    userId = id;
    ready_ = false;
}

void RemoteAchievements::OnAchievementsLoaded(bool success) {
    // Set before the event, so a listener can report from its handler.
    if (success)
        ready_ = true;
    achievementsLoaded.Invoke(success, this);
}

bool RemoteAchievements::IsReported(const Achievement& achievement) const {
    // A local 0 percent always passes, as 0 >= -0.001.
    return supportsGetProgress() &&
           GetProgress(achievement) >= achievement.percentCompleted() - kReportedTolerance;
}

void RemoteAchievements::ReportProgress(const Achievement& achievement) {
    if (!IsReported(achievement))
        ReportProgressImpl(achievement);
}
