#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "state/accounts/GameUser.h"
#include "state/accounts/IRemoteAchievements.h"
#include "state/accounts/ISocialPlatformManager.h"

// The sign-in flow every platform shares. A platform reports its sign-in
// result; on success the manager describes the player (a different player
// gets a fresh local game user and reloads the remote achievements), asks for
// the platform's token and turns it into a login proof; only a proof with a
// player id counts as a sign-in, anything else logs the player out.
class SocialPlatformManager : public ISocialPlatformManager {
  public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string&)>;

    SocialPlatformManager();
    ~SocialPlatformManager() override;

    engine::Event<bool> remoteAchievementsLoadedEvent;
    engine::Event<bool, const std::vector<std::shared_ptr<GameUser>>&> usersLoadedEvent;

    // ISocialPlatformManager.
    std::optional<AnalyticsEventParameter> analyticsEventParameter() const override { return std::nullopt; }
    bool isAuthenticated() const override { return authenticated() && !isDifferentLocalUser(); }
    bool finishedAuthenticating() const override { return finishedAuthenticating_; }
    virtual void finishedAuthenticating(bool value) { finishedAuthenticating_ = value; }
    bool isFriendsLoaded() const override { return isFriendsLoaded_; }
    bool canLogout() const override { return true; }
    LocalGameUser* localGameUser() const override { return localGameUser_.get(); }
    std::string username() const override { return localGameUser_ ? localGameUser_->name : std::string(); }
    bool authenticated() const override { return authenticated_; }
    IRemoteAchievements* remoteAchievements() const override { return remoteAchievements_.get(); }
    std::shared_ptr<ILoginNode> loginNode() const override { return loginNode_; }
    void Login(Callback onSuccess, ErrorCallback onError) override;
    bool IsLinked(const LocalUser& localUser) const override;
    bool IsAuthenticatedAndLinked(const LocalUser& localUser) const override;
    void ReAuthenticate() override {}
    void Logout() override;
    std::vector<std::string> GetFriendIds() const override;
    void Destroy() override {}

    virtual void isAvailable(bool value) = 0;
    using ISocialPlatformManager::isAvailable;
    virtual void LoadUsers(const std::vector<std::string>& ids,
                           std::function<void(const std::vector<std::shared_ptr<GameUser>>&)> callback);
    virtual void DeleteGifts(const std::vector<std::shared_ptr<Gift>>& gifts);
    virtual void LoadFriends() {}
    virtual void LoadLeaderboards() {}

  protected:
    // The platform's signed-in player differs from the local game user.
    virtual bool isDifferentLocalUser() const = 0;
    // Signs in; the platform's answer goes to OnAuthenticatedSuccess or OnAuthenticatedFailure.
    virtual void Authenticate(Callback onSuccess, Callback onError) = 0;
    // The platform's authentication token (empty when there is none).
    virtual void GetAuthenticationToken(std::function<void(const std::string&)> callback,
                                        bool reAuthenticateIfNeeded) = 0;
    virtual std::shared_ptr<ILoginNode> CreateLoginNodeImpl(const std::string& token) = 0;
    // Copies the platform's signed-in player into the local game user.
    virtual void PopulateLocalGameUser() = 0;
    virtual std::unique_ptr<IRemoteAchievements> CreateRemoteAchievements() { return nullptr; }

    virtual void OnAuthenticatedSuccess(Callback onSuccess, Callback onError);
    void OnAuthenticatedFailure(const Callback& onError);
    // The platform answered a sign-in.
    void OnAuthenticationResult(bool success, Callback onSuccess, Callback onError);

    std::unique_ptr<IRemoteAchievements> remoteAchievements_;
    std::shared_ptr<LocalGameUser> localGameUser_ = std::make_shared<LocalGameUser>();
    bool isFriendsLoading = false;
    bool isFriendsLoaded_ = false;
    std::shared_ptr<ILoginNode> loginNode_;
    bool authenticated_ = false;
    bool finishedAuthenticating_ = false;

  private:
    void OnRemoteAchievementsLoaded(bool success);
    void OnAuthenticationToken(const std::string& token, const Callback& onSuccess, const Callback& onError);
};
