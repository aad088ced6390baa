#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "state/accounts/ILoginNode.h"
#include "state/accounts/SocialPlatform.h"
#include "state/analytics/AnalyticsEventParameter.h"

class IRemoteAchievements;
class LocalGameUser;
class LocalUser;

// One sign-in platform (a phone's game service): it signs the player in,
// describes the signed-in player and hands the account manager the login
// proof it links the save to. Each owns the platform's remote achievements.
class ISocialPlatformManager : public virtual engine::Object {
  public:
    engine::Event<bool> FriendsLoadedEvent;
    // (success, the login proof or null) after every sign-in attempt.
    engine::Event<bool, std::shared_ptr<ILoginNode>> AuthenticationEvent;
    engine::Event<SocialPlatform> LogoutEvent;

    virtual SocialPlatform name() const = 0;
    // The analytics flag saying the player is signed in here, if any.
    virtual std::optional<AnalyticsEventParameter> analyticsEventParameter() const = 0;
    virtual bool isAvailable() const = 0;
    // Signed in, and as the player the manager describes.
    virtual bool isAuthenticated() const = 0;
    virtual bool finishedAuthenticating() const = 0;
    virtual bool isFriendsLoaded() const = 0;
    virtual bool canLogout() const = 0;
    virtual LocalGameUser* localGameUser() const = 0;
    virtual std::string username() const = 0;
    virtual bool authenticated() const = 0;
    virtual IRemoteAchievements* remoteAchievements() const = 0;
    // The latest login proof; null before a sign-in succeeded.
    virtual std::shared_ptr<ILoginNode> loginNode() const = 0;

    virtual void Login(std::function<void()> onSuccess, std::function<void(const std::string&)> onError) = 0;
    virtual bool IsLinked(const LocalUser& localUser) const = 0;
    virtual bool IsAuthenticatedAndLinked(const LocalUser& localUser) const = 0;
    virtual void ReAuthenticate() = 0;
    virtual void Logout() = 0;
    // The player's id on this platform as the live user holds it; empty when none.
    virtual std::string GetPlatformId(const LocalUser& localUser) const = 0;
    // Stores the signed-in player's id on the live user.
    virtual void SetPlatformId(LocalUser& localUser) = 0;
    virtual std::vector<std::string> GetFriendIds() const = 0;
    virtual void Destroy() = 0;
};
