#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/social/GooglePlayGamesPlugin.h"
#include "engine/social/Social.h"
#include "services/social/AchievementProgress.h"
#include "services/social/AndroidSocialLocalUser.h"

namespace Halvorn {
class IRoutineManager;
}

// The game's own engine social platform over the Android plug-in for the
// games service: it signs the Google player in and out and loads and reports
// achievements. Reports made before the achievements are known wait in a
// queue and are replayed after the next successful load. Every accepted
// report ends with exactly one callback: false when it is dropped (no client,
// or dropped with the queue), true when there is nothing to add, otherwise
// the client's answer. Leaderboards, friends, user loading and the
// platform's own screens are not supported.
class AndroidGooglePlayGameSocialPlatform : public engine::ISocialPlatform {
  public:
    AndroidGooglePlayGameSocialPlatform(std::shared_ptr<engine::IGoogleSignInClient> client,
                                        Halvorn::IRoutineManager* routineManager);

    // Makes the adapter the engine's active social platform when the games
    // services are (or can be made) usable; callback(false) when they cannot.
    static void Activate(const std::string& serverClientId, std::function<void(bool)> callback,
                         Halvorn::IRoutineManager* routineManager);
    // The adapter Activate made, or null.
    static AndroidGooglePlayGameSocialPlatform* active();
    // Leaves the engine without the adapter (tests, and the end of the process).
    static void Deactivate();

    bool isLoadingAchievements = false;
    std::optional<std::vector<engine::GoogleAchievement>> _achievements;
    std::deque<AchievementProgress> pendingRequest;
    AndroidSocialLocalUser adapterLocalUser;

    // Signs in (silently or interactively); the callback receives whether the
    // local user is signed in, and the status code's name on failure.
    void SignIn(bool silent, std::function<void(bool authenticated, const std::string& status)> callback);
    void SignOut(std::function<void()> done);

    // engine::ISocialPlatform.
    engine::ILocalUser& localUser() override { return adapterLocalUser; }
    void LoadAchievements(AchievementsCallback callback) override;
    void ReportProgress(const std::string& achievementId, double progress,
                        std::function<void(bool success)> callback) override;
    void LoadUsers(const std::vector<std::string>& userIds, UsersCallback callback) override;

  private:
    void OnAchievementsLoaded(bool success, std::vector<engine::GoogleAchievement> achievements,
                              const AchievementsCallback& callback);
    const engine::GoogleAccount* client() const { return adapterLocalUser.googlePlayGameAccount.get(); }
    // Answers that arrive after the adapter is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
