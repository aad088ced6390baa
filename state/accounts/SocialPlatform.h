#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Halvorn {
class IServiceLocator;
}

class LocalUser;

// The sign-in platforms an account can be tied to.
enum class SocialPlatform { None, GooglePlay, GameCenter };

// A platform's login: which platform, and the player's id on it.
class ILoginNode {
  public:
    virtual ~ILoginNode() = default;
    virtual SocialPlatform socialPlatform() const = 0;
    virtual const std::string& platformId() const = 0;
};

// A login of one platform, as the platform reports it.
template <SocialPlatform Platform>
class PlatformLoginNode : public ILoginNode {
  public:
    explicit PlatformLoginNode(std::string platformId = {}) : platformId_(std::move(platformId)) {}
    SocialPlatform socialPlatform() const override { return Platform; }
    const std::string& platformId() const override { return platformId_; }

  private:
    std::string platformId_;
};
using GooglePlayLoginNode = PlatformLoginNode<SocialPlatform::GooglePlay>;
using GameCenterLoginNode = PlatformLoginNode<SocialPlatform::GameCenter>;

// One sign-in platform as the account manager drives it. The desktop build
// has none; the platform services complete the managers of the phones.
class ISocialPlatformManager : public virtual engine::Object {
  public:
    // (success, login) when the platform has signed a player in or failed to.
    engine::Event<bool, std::shared_ptr<ILoginNode>> AuthenticationEvent;
    engine::Event<ISocialPlatformManager*> LogoutEvent;

    virtual SocialPlatform name() const = 0;
    virtual std::string username() const = 0;
    // The platform's current login, or null.
    virtual std::shared_ptr<ILoginNode> currentLogin() const = 0;
    virtual bool finishedAuthenticating() const = 0;
    virtual bool canLogout() const = 0;
    virtual bool IsLinked(const LocalUser& localUser) const = 0;
    virtual bool IsAuthenticatedAndLinked(const LocalUser& localUser) const = 0;
    // The player's id on this platform as the live user holds it; empty when none.
    virtual std::string GetPlatformId(const LocalUser& localUser) const = 0;
    // Stores the platform's player id in the live user.
    virtual void SetPlatformId(LocalUser& localUser) = 0;
    virtual void Logout() = 0;
    virtual void ReAuthenticate() = 0;
    virtual void Destroy() = 0;
};

// Makes the platform managers of this build: none on the desktop.
class SocialPlatformFactory {
  public:
    static std::vector<std::shared_ptr<ISocialPlatformManager>> CreateManagers(
        Halvorn::IServiceLocator& serviceLocator);
};
