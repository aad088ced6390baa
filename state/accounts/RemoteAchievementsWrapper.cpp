/*
 * Joins the achievement services of several sign-in platforms behind one interface. The
 * constructor collects the members and subscribes to each; each first load drops that subscription
 * and may raise the joint event, while load, report and reset calls fan out to the full list.
 */
#include "state/accounts/RemoteAchievementsWrapper.h"

#include <algorithm>

#include "state/accounts/ISocialPlatformManager.h"

RemoteAchievementsWrapper::RemoteAchievementsWrapper(
    std::vector<std::shared_ptr<ISocialPlatformManager>> managers)
    : managers_(std::move(managers)) {
    // Walks the stored list, since the parameter has been moved from. A null manager, or one
    // without remote achievements, is left out.
    for (const auto& manager : managers_) {
        IRemoteAchievements* member = manager ? manager->remoteAchievements() : nullptr;
        if (!member)
            continue;
        socialPlatformAchievements.push_back(member);
        listening_.push_back(member);
        member->achievementsLoaded.Add(
            [this](bool success, IRemoteAchievements* loaded) { OnAchievementsLoaded(success, loaded); },
            this);
    }
}

// Only members still in listening_ hold a handler that points at this object; the others were
// unsubscribed when they were heard.
RemoteAchievementsWrapper::~RemoteAchievementsWrapper() {
    for (IRemoteAchievements* member : listening_) member->achievementsLoaded.RemoveOwner(this);
}

bool RemoteAchievementsWrapper::ready() const {
    return std::all_of(socialPlatformAchievements.begin(), socialPlatformAchievements.end(),
                       [](const IRemoteAchievements* member) { return member->ready(); });
}

// With two members, the first load raises nothing while the second is not ready; the second then
// raises the event. The success passed on is that of the load just heard, not a sum of both.
void RemoteAchievementsWrapper::OnAchievementsLoaded(bool success, IRemoteAchievements* member) {
    const auto at = std::find(listening_.begin(), listening_.end(), member);
    if (at != listening_.end()) {
        listening_.erase(at);
        member->achievementsLoaded.RemoveOwner(this);
    }
    if (ready())
        achievementsLoaded.Invoke(success, this);
}

void RemoteAchievementsWrapper::LoadAchievements(const std::string& userId) {
    // A member that answers inside this call shrinks listening_, not the list walked here, so the
    // loop is undisturbed.
    for (IRemoteAchievements* member : socialPlatformAchievements) member->LoadAchievements(userId);
}

void RemoteAchievementsWrapper::ReportProgress(const Achievement& achievement) {
    for (IRemoteAchievements* member : socialPlatformAchievements) member->ReportProgress(achievement);
}

void RemoteAchievementsWrapper::ResetAllAchievements() {
    for (IRemoteAchievements* member : socialPlatformAchievements) member->ResetAllAchievements();
}
