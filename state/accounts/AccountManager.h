#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "state/accounts/IAccountManager.h"
#include "state/accounts/RemoteAchievementsWrapper.h"

class IAccountService;
class IGameAction;
class IGameActionQueue;
class IUserManager;

// The game's account manager. It gets the account through the user manager
// and, when a platform signs a player in, asks the account service whether
// that login belongs to another account: then it queues an account action
// for the player to decide on, else it links the account to the login once
// per platform id. Commands find it in the service locator by this class and
// read `localUser`.
class AccountManager : public IAccountManager {
  public:
    // A manager without services or platforms, holding a player given to it (tests and tools).
    AccountManager() = default;
    AccountManager(IAccountService* accountService, IUserManager* userManager,
                   std::vector<std::shared_ptr<ISocialPlatformManager>> socialPlatforms,
                   IGameActionQueue* gameActionQueue);
    ~AccountManager() override;

    // The live player; null until the account is got. Only the manager sets it in the game.
    std::shared_ptr<LocalUser> localUser;

    const std::shared_ptr<LocalUser>& localUserShared() const override { return localUser; }
    bool isAccountBackedUp() const override;
    const std::vector<std::shared_ptr<ISocialPlatformManager>>& socialPlatforms() const override {
        return socialPlatforms_;
    }
    IRemoteAchievements* remoteAchievements() const override { return remoteAchievements_.get(); }

    void TryGetAccount(const std::string& analyticsId, SuccessCallback onSuccess,
                       ErrorCallback onError) override;
    void TryLinkAccount(std::shared_ptr<ILoginNode> loginNode, std::function<void()> onSuccess,
                        ErrorCallback onError) override;
    void TryStoreAccountAuthAndLogout(const std::shared_ptr<ILoginNode>& loginNode) override;
    void ReAuthenticate() override;
    void CreateNewUser() override;
    void SwitchToOtherAccount(std::shared_ptr<ILoginNode> nextLoginNode, std::function<void()> onSuccess,
                              ErrorCallback onError) override;
    bool IsLinkedToOtherAccount(const std::shared_ptr<ILoginNode>& loginNode) const override;
    ISocialPlatformManager* FindSocialPlatform(SocialPlatform name) const override;
    void Destroy() override;
    std::shared_ptr<OtherAccountResultNode> GetOtherAcccount(
        const std::shared_ptr<ILoginNode>& loginNode) const override;
    bool IsVerified(const std::shared_ptr<ILoginNode>& loginNode) const override;
    bool IsAuthenticating() const override;
    bool IsFindingLinkedAccount() const override { return !platformsFindingLinkedAccount_.empty(); }

  private:
    using LoginAnswer = std::pair<std::shared_ptr<ILoginNode>, std::shared_ptr<OtherAccountResultNode>>;

    void OnAuthentication(bool success, std::shared_ptr<ILoginNode> login);
    void HandleAuthentication(const std::shared_ptr<ILoginNode>& login);
    void OnLookupAnswer(const std::shared_ptr<ILoginNode>& login,
                        const std::shared_ptr<OtherAccountResultNode>& answer);
    void OnLogout(SocialPlatform platform);
    void ValidateAccount(const std::shared_ptr<ILoginNode>& login, bool userInitiated);
    std::shared_ptr<IGameAction> BuildSwitchAction(const std::shared_ptr<ILoginNode>& login) const;
    std::shared_ptr<IGameAction> BuildNewGameAction(const std::shared_ptr<ILoginNode>& login) const;
    bool IsTiedToAnotherPlayer(const ISocialPlatformManager& platform) const;
    bool IsProcessed(const ILoginNode& login);
    bool IsLinking(SocialPlatform platform) const;
    bool HasAccountAction() const;
    void TryAutoLink(const std::shared_ptr<ILoginNode>& login);
    void AutoLink(const std::shared_ptr<ILoginNode>& login);
    void Link(const std::shared_ptr<ILoginNode>& login, std::function<void()> onSuccess,
              ErrorCallback onError);
    const std::shared_ptr<OtherAccountResultNode>* FindAnswer(const std::shared_ptr<ILoginNode>& login) const;
    static void RemoveOnce(std::vector<SocialPlatform>& list, SocialPlatform platform);

    std::vector<std::shared_ptr<ISocialPlatformManager>> socialPlatforms_;
    std::unique_ptr<RemoteAchievementsWrapper> remoteAchievements_ =
        std::make_unique<RemoteAchievementsWrapper>(std::vector<std::shared_ptr<ISocialPlatformManager>>{});
    // The verified logins with their lookup answers, in the order they were verified.
    std::vector<LoginAnswer> loginNodes_;
    IAccountService* accountService_ = nullptr;
    IUserManager* userManager_ = nullptr;
    IGameActionQueue* gameActionQueue_ = nullptr;
    std::vector<SocialPlatform> currentlyLinkingStack_;
    std::map<SocialPlatform, std::string> processedLogins_;
    std::vector<SocialPlatform> platformsFindingLinkedAccount_;
    std::vector<std::shared_ptr<ILoginNode>> pendingLoginNodes_;
    std::vector<std::pair<ISocialPlatformManager*, std::pair<engine::Event<>::Id, engine::Event<>::Id>>>
        subscriptions_;
};
