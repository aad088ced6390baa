/*
 * Declares what the rest of the game may ask of the account: fetching it, linking it to a platform
 * login, switching to another one, and watching these steps through events. Get, link and switch
 * report through a success or an error callback, while the other commands return nothing and take
 * no callback. A login proof passes through requests and events alike as a shared ILoginNode, so a
 * handler can hand the one it received straight to a request.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "state/accounts/ILoginNode.h"
#include "state/accounts/ISocialPlatformManager.h"

class IRemoteAchievements;
class LocalUser;
class OtherAccountResultNode;
class SwitchAccountResultNode;

// Gets the player's account once per app start, owns the live player from
// then on and ties the account to the sign-in platforms.
class IAccountManager : public virtual engine::Object {
  public:
    using SuccessCallback = std::function<void(bool isSandbox, std::shared_ptr<LocalUser> localUser)>;
    using ErrorCallback = std::function<void(const std::string& error)>;

    // Carries the live user as a plain pointer, so a handler that stores it gains no ownership;
    // localUserShared gives the owning pointer.
    engine::Event<LocalUser*, std::shared_ptr<ILoginNode>> AuthenticatedWithSocialPlatformEvent;
    engine::Event<std::shared_ptr<ILoginNode>> LinkedWithSocialPlatformEvent;
    engine::Event<> NewAccountEvent;
    engine::Event<std::shared_ptr<ILoginNode>, std::shared_ptr<SwitchAccountResultNode>, bool>
        SwitchAccountEvent;
    engine::Event<std::shared_ptr<SwitchAccountResultNode>> AccountSelectedEvent;
    engine::Event<std::shared_ptr<ILoginNode>> AccountVerifiedEvent;

    // Returns a reference to the shared pointer itself; a caller must copy it to hold its own
    // share of the user.
    virtual const std::shared_ptr<LocalUser>& localUserShared() const = 0;
    virtual bool isAccountBackedUp() const = 0;
    virtual const std::vector<std::shared_ptr<ISocialPlatformManager>>& socialPlatforms() const = 0;
    // The achievement progress on every platform as one; never null.
    virtual IRemoteAchievements* remoteAchievements() const = 0;

    virtual void TryGetAccount(const std::string& analyticsId, SuccessCallback onSuccess,
                               ErrorCallback onError) = 0;
    virtual void TryLinkAccount(std::shared_ptr<ILoginNode> loginNode, std::function<void()> onSuccess,
                                ErrorCallback onError) = 0;
    virtual void TryStoreAccountAuthAndLogout(const std::shared_ptr<ILoginNode>& loginNode) = 0;
    virtual void ReAuthenticate() = 0;
    virtual void CreateNewUser() = 0;
    virtual void SwitchToOtherAccount(std::shared_ptr<ILoginNode> nextLoginNode,
                                      std::function<void()> onSuccess, ErrorCallback onError) = 0;
    virtual bool IsLinkedToOtherAccount(const std::shared_ptr<ILoginNode>& loginNode) const = 0;
    // The plain pointer passes no ownership; the shared ones are in socialPlatforms.
    virtual ISocialPlatformManager* FindSocialPlatform(SocialPlatform name) const = 0;
    virtual void Destroy() = 0;
    virtual std::shared_ptr<OtherAccountResultNode> GetOtherAcccount(
        const std::shared_ptr<ILoginNode>& loginNode) const = 0;
    virtual bool IsVerified(const std::shared_ptr<ILoginNode>& loginNode) const = 0;
    virtual bool IsAuthenticating() const = 0;
    virtual bool IsFindingLinkedAccount() const = 0;
};
