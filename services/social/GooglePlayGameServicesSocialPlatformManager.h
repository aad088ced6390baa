#pragma once

#include <memory>
#include <string>

#include "engine/social/Social.h"
#include "services/social/SocialPlatformManager.h"

namespace Halvorn {
class IRoutineManager;
}
namespace engine {
class Object;
}
class AndroidGooglePlayGameSocialPlatform;

// Sign-in with Google Play Games. One frame after it is made it activates
// the adapter over the Android plug-in; once that succeeds it is available
// and signs in at once. The first attempt of a process is silent unless this
// is the app's first launch; every later one is interactive.
class GooglePlayGameServicesSocialPlatformManager : public SocialPlatformManager {
  public:
    // `firstLaunch` is the launcher's first-launch flag unless given.
    GooglePlayGameServicesSocialPlatformManager(std::string serverClientId,
                                                Halvorn::IRoutineManager* routineManager,
                                                std::optional<bool> firstLaunch = std::nullopt);
    ~GooglePlayGameServicesSocialPlatformManager() override;

    SocialPlatform name() const override { return SocialPlatform::GooglePlay; }
    std::optional<AnalyticsEventParameter> analyticsEventParameter() const override {
        return AnalyticsEventParameter::googlePlayLoggedIn;
    }
    bool isAvailable() const override { return isAvailable_; }
    void isAvailable(bool value) override { isAvailable_ = value; }
    bool silentAuthenticate() const { return silentAuthenticate_; }
    std::string GetPlatformId(const LocalUser& localUser) const override;
    void SetPlatformId(LocalUser& localUser) override;
    void Logout() override;
    void LoadUsers(const std::vector<std::string>& ids,
                   std::function<void(const std::vector<std::shared_ptr<GameUser>>&)> callback) override;
    void LoadFriends() override { isFriendsLoading = true; }
    void Destroy() override;

    // The friend-loading result: each profile joins the friend list.
    void OnLoadedUsers(const std::vector<std::shared_ptr<engine::IUserProfile>>& profiles);

  protected:
    bool isDifferentLocalUser() const override;
    void Authenticate(Callback onSuccess, Callback onError) override;
    void GetAuthenticationToken(std::function<void(const std::string&)> callback,
                                bool reAuthenticateIfNeeded) override;
    std::shared_ptr<ILoginNode> CreateLoginNodeImpl(const std::string& token) override;
    void PopulateLocalGameUser() override;
    std::unique_ptr<IRemoteAchievements> CreateRemoteAchievements() override;

  private:
    void OnActivated(bool success);

    bool isAvailable_ = false;
    bool silentAuthenticate_ = false;
    AndroidGooglePlayGameSocialPlatform* socialPlatform_ = nullptr;
    std::string serverClientId_;
    Halvorn::IRoutineManager* routineManager_ = nullptr;
    std::shared_ptr<engine::Object> activation_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
