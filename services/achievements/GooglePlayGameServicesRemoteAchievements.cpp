/*
 * Loads and reports achievements through the active social platform, whose callbacks may come at
 * once or much later. A first report goes out directly, and those made before its callback are
 * merged into one follow-up by the counter of their id. The callbacks hold a weak reference to
 * alive_, which expires with this object.
 */
#include "services/achievements/GooglePlayGameServicesRemoteAchievements.h"

#include "engine/core/Object.h"
#include "meta/achievements/Achievement.h"

GooglePlayGameServicesRemoteAchievements::~GooglePlayGameServicesRemoteAchievements() = default;

void GooglePlayGameServicesRemoteAchievements::LoadAchievements(const std::string& id) {
    RemoteAchievements::LoadAchievements(id);
    engine::Social::Active().LoadAchievements(
        [this,
         alive = std::weak_ptr<bool>(alive_)](std::shared_ptr<std::vector<engine::AchievementState>> loaded) {
            // The expiry test comes before any member is touched. A null answer leaves the object
            // not ready.
            if (alive.expired() || !loaded)
                return;
            achievements = std::move(loaded);
            OnAchievementsLoaded(true);
        });
}

float GooglePlayGameServicesRemoteAchievements::GetProgress(const Achievement& achievement) const {
    if (!ready_ || !achievements)
        return 0;
    for (const auto& state : *achievements)
        if (state.id == achievement.description().googlePlayGameServicesId)
            return static_cast<float>(state.percentCompleted);
    return 0;
}

void GooglePlayGameServicesRemoteAchievements::ReportProgressImpl(const Achievement& achievement) {
    if (!ready_)
        return;
    int& counter = reportProgressQueues[achievement.description().googlePlayGameServicesId];
    // One waiting report is enough, since Send reads the percentage only when it goes out.
    if (counter > 1)
        return;
    // Counted before sending, because the platform may answer inside Send and the callback then
    // takes the count from 1 back to 0.
    if (++counter == 1)
        Send(achievement);
}

void GooglePlayGameServicesRemoteAchievements::Send(const Achievement& achievement) {
    const std::string id = achievement.description().googlePlayGameServicesId;
    const engine::Ref<const Achievement> held(&achievement);
    engine::Social::Active().ReportProgress(id, achievement.percentCompleted(),
                                            [this, alive = std::weak_ptr<bool>(alive_), id, held](bool) {
                                                if (alive.expired())
                                                    return;
                                                int& counter = reportProgressQueues[id];
                                                // Success and failure count alike. With a second
                                                // report waiting, 2 becomes 1 and Send runs again;
                                                // with none, 1 becomes 0.
                                                if (counter > 0)
                                                    --counter;
                                                // The waiting report goes out with the percentage of this
                                                // moment.
                                                if (ready_ && counter == 1) {
                                                    if (const Achievement* live = held.Get())
                                                        Send(*live);
                                                    else
                                                        counter = 0;
                                                }
                                            });
}
