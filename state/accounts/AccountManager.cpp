/*
 * Takes platform logins from sign-in to either a queued account action or a link request. Logins
 * that arrive before localUser is set wait in a list; after that they are looked up at the account
 * service. The answer is stored in loginNodes_ beside its login, and ValidateAccount decides from
 * it. processedLogins_ holds one platform id per platform, so an automatic decision is not
 * repeated for the same id until a logout. The service, user manager and queue are held as raw
 * pointers, so they must outlive the manager.
 */
#include "state/accounts/AccountManager.h"

#include <algorithm>

#include "foundation/prefs/Prefs.h"
#include "state/accounts/AccountGameActions.h"
#include "state/accounts/IAccountService.h"
#include "state/actions/IGameActionQueue.h"
#include "state/results/ServerResultNode.h"
#include "state/services/UserManager.h"
#include "state/user/LocalUser.h"

namespace {

bool IsEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

}  // namespace

// The achievements wrapper is built from the member, because the parameter has been moved from by
// then. This relies on socialPlatforms_ being declared before remoteAchievements_ in the class,
// since members are initialised in declaration order.
AccountManager::AccountManager(IAccountService* accountService, IUserManager* userManager,
                               std::vector<std::shared_ptr<ISocialPlatformManager>> socialPlatforms,
                               IGameActionQueue* gameActionQueue)
    : socialPlatforms_(std::move(socialPlatforms)),
      remoteAchievements_(std::make_unique<RemoteAchievementsWrapper>(socialPlatforms_)),
      accountService_(accountService),
      userManager_(userManager),
      gameActionQueue_(gameActionQueue) {
    // Both event ids are kept with their platform, authentication first and logout second, because
    // the handlers capture this and must be removed before the manager goes away.
    for (const auto& platform : socialPlatforms_) {
        const auto authentication =
            platform->AuthenticationEvent.Add([this](bool success, std::shared_ptr<ILoginNode> login) {
                OnAuthentication(success, std::move(login));
            });
        const auto logout = platform->LogoutEvent.Add([this](SocialPlatform name) { OnLogout(name); });
        subscriptions_.push_back({platform.get(), {authentication, logout}});
    }
}

// Removes the handlers but does not destroy the platforms, which are shared and may outlive the
// manager. After Destroy the list is empty and nothing is left to do.
AccountManager::~AccountManager() {
    for (const auto& [platform, ids] : subscriptions_) {
        platform->AuthenticationEvent.Remove(ids.first);
        platform->LogoutEvent.Remove(ids.second);
    }
}

void AccountManager::TryGetAccount(const std::string& analyticsId, SuccessCallback onSuccess,
                                   ErrorCallback onError) {
    userManager_->GetOrCreateUser(
        analyticsId,
        [this, onSuccess = std::move(onSuccess)](bool isSandbox, std::shared_ptr<LocalUser> user) {
            // Set before the caller is told, so onSuccess already finds the live player in the
            // manager.
            localUser = user;
            Prefs::SetLastUserId(user->userId);
            if (onSuccess)
                onSuccess(isSandbox, user);
            if (!pendingLoginNodes_.empty()) {
                // Emptying the member before the loop keeps the list from changing while it is
                // walked, and a later account fetch does not handle the same logins again.
                const auto pending = std::exchange(pendingLoginNodes_, {});
                for (const auto& login : pending) HandleAuthentication(login);
            } else {
                // With no early logins, the null login makes ValidateAccount look at whatever the
                // platforms hold now.
                ValidateAccount(nullptr, false);
            }
        },
        std::move(onError));
}

void AccountManager::OnAuthentication(bool success, std::shared_ptr<ILoginNode> login) {
    if (!success)
        return;
    if (!localUser) {
        pendingLoginNodes_.push_back(std::move(login));
        return;
    }
    HandleAuthentication(login);
}

void AccountManager::HandleAuthentication(const std::shared_ptr<ILoginNode>& login) {
    // Listeners hear of the login even when it is linked already and the lookup below is skipped.
    AuthenticatedWithSocialPlatformEvent.Invoke(localUser.get(), login);
    const SocialPlatform name = login ? login->socialPlatform() : SocialPlatform::Null;
    if (ISocialPlatformManager* platform = FindSocialPlatform(name);
        platform && platform->IsAuthenticatedAndLinked(*localUser))
        return;
    // Noted before the request goes out, because a service may answer inside the call. Added
    // afterwards, the name would stay in the list and IsFindingLinkedAccount would remain true.
    platformsFindingLinkedAccount_.push_back(name);
    auto answer = [this, login](std::shared_ptr<OtherAccountResultNode> result) {
        OnLookupAnswer(login, result);
    };
    if (name == SocialPlatform::GooglePlay)
        accountService_->FindGoogleLinkedAccount(static_cast<const GooglePlayLoginNode&>(*login), answer);
    else if (name == SocialPlatform::GameCenter)
        accountService_->FindAppleLinkedAccount(static_cast<const GameCenterLoginNode&>(*login), answer);
}

void AccountManager::OnLookupAnswer(const std::shared_ptr<ILoginNode>& login,
                                    const std::shared_ptr<OtherAccountResultNode>& answer) {
    const SocialPlatform name = login ? login->socialPlatform() : SocialPlatform::Null;
    RemoveOnce(platformsFindingLinkedAccount_, name);
    // An error counts as soon as it is present, even with empty text, unlike in
    // SwitchToOtherAccount. The login is then not stored, so this lookup does not verify it.
    if (!answer || answer->error) {
        if (ISocialPlatformManager* platform = FindSocialPlatform(name); platform && platform->canLogout())
            platform->Logout();
        return;
    }
    if (!login)
        return;
    // Stored before the event and the validation, since IsVerified and the action builders find
    // the answer through this list.
    loginNodes_.push_back({login, answer});
    AccountVerifiedEvent.Invoke(login);
    ValidateAccount(login, false);
}

void AccountManager::OnLogout(SocialPlatform platform) {
    // Forgetting the id lets the same login be handled automatically again after the next sign-in.
    processedLogins_.erase(platform);
    const auto last = std::find_if(
        loginNodes_.rbegin(), loginNodes_.rend(),
        [platform](const LoginAnswer& entry) { return entry.first->socialPlatform() == platform; });
    // Turns the reverse iterator into a forward one for the same element. With GooglePlay,
    // GameCenter, GooglePlay stored and a GooglePlay logout, last is at index 2, its next is at
    // index 1, and base gives index 2 again, so the newest entry goes.
    if (last != loginNodes_.rend())
        loginNodes_.erase(std::next(last).base());
}

// Looks for a reason to ask the player, first a switch and then a new game, and otherwise tries to
// link. It does nothing while an account action is queued. A userInitiated call queues the action
// even for a processed id and never links here, because TryLinkAccount does that itself
// afterwards.
void AccountManager::ValidateAccount(const std::shared_ptr<ILoginNode>& login, bool userInitiated) {
    if (!localUser || HasAccountAction())
        return;
    if (auto action = BuildSwitchAction(login)) {
        const auto& actionLogin = static_cast<SwitchAccountGameAction&>(*action).loginNode;
        // IsProcessed also marks the id, so only automatic calls reach it. A processed id falls
        // through to the new game check, and AutoLink refuses it as well, so a login of another
        // account is not linked silently on its second appearance.
        if (userInitiated || !IsProcessed(*actionLogin)) {
            gameActionQueue_->EnqueueGameAction(action);
            return;
        }
    }
    auto action = BuildNewGameAction(login);
    if (!action) {
        if (!userInitiated)
            TryAutoLink(login);
        return;
    }
    const auto& actionLogin = static_cast<NewGameMenuGameAction&>(*action).loginNode;
    if (userInitiated || !IsProcessed(*actionLogin))
        gameActionQueue_->EnqueueGameAction(action);
    else
        TryAutoLink(login);
}

// A given login is judged alone. Without one, the platforms' current logins are tried in list
// order and the first match wins.
std::shared_ptr<IGameAction> AccountManager::BuildSwitchAction(
    const std::shared_ptr<ILoginNode>& login) const {
    auto build = [this](const std::shared_ptr<ILoginNode>& l) -> std::shared_ptr<IGameAction> {
        if (!IsLinkedToOtherAccount(l))
            return nullptr;
        const ISocialPlatformManager* platform = FindSocialPlatform(l->socialPlatform());
        // FindAnswer cannot be null here, because IsLinkedToOtherAccount is true only when an
        // answer is stored.
        return std::make_shared<SwitchAccountGameAction>(l, *FindAnswer(l),
                                                         platform ? platform->username() : "");
    };
    if (login)
        return build(login);
    for (const auto& platform : socialPlatforms_)
        if (auto action = build(platform->loginNode()))
            return action;
    return nullptr;
}

std::shared_ptr<IGameAction> AccountManager::BuildNewGameAction(
    const std::shared_ptr<ILoginNode>& login) const {
    auto build = [this](const ISocialPlatformManager& platform,
                        const std::shared_ptr<ILoginNode>& l) -> std::shared_ptr<IGameAction> {
        const auto* answer = FindAnswer(l);
        if (!answer)
            return nullptr;
        return std::make_shared<NewGameMenuGameAction>(l, *answer, platform.username());
    };
    if (login) {
        const ISocialPlatformManager* platform = FindSocialPlatform(login->socialPlatform());
        if (!platform || !IsTiedToAnotherPlayer(*platform))
            return nullptr;
        return build(*platform, login);
    }
    for (const auto& platform : socialPlatforms_)
        if (IsTiedToAnotherPlayer(*platform))
            if (auto action = build(*platform, platform->loginNode()))
                return action;
    return nullptr;
}

// Compares the id the player holds with the one signed in now: holding g-1 while g-2 is signed in
// gives true. An empty held id means there is no link to conflict with.
bool AccountManager::IsTiedToAnotherPlayer(const ISocialPlatformManager& platform) const {
    const auto login = platform.loginNode();
    if (!login || !localUser)
        return false;
    const std::string id = platform.GetPlatformId(*localUser);
    return !id.empty() && login->platformId() != id;
}

// Asks and marks in one step, so a second call with the same login returns true. Only the latest
// id per platform is kept: g-1, g-1, g-2, g-1 gives false, true, false, false.
bool AccountManager::IsProcessed(const ILoginNode& login) {
    const auto at = processedLogins_.find(login.socialPlatform());
    if (at != processedLogins_.end() && at->second == login.platformId())
        return true;
    processedLogins_[login.socialPlatform()] = login.platformId();
    return false;
}

bool AccountManager::IsLinking(SocialPlatform platform) const {
    return std::find(currentlyLinkingStack_.begin(), currentlyLinkingStack_.end(), platform) !=
           currentlyLinkingStack_.end();
}

bool AccountManager::HasAccountAction() const {
    return gameActionQueue_ && gameActionQueue_->HasGameAction<AccountGameAction>();
}

void AccountManager::TryAutoLink(const std::shared_ptr<ILoginNode>& login) {
    if (login) {
        AutoLink(login);
        return;
    }
    for (const auto& platform : socialPlatforms_)
        if (auto current = platform->loginNode())
            AutoLink(current);
}

void AccountManager::AutoLink(const std::shared_ptr<ILoginNode>& login) {
    const ISocialPlatformManager* platform = FindSocialPlatform(login->socialPlatform());
    if (platform && localUser && platform->IsAuthenticatedAndLinked(*localUser))
        return;
    // IsVerified must come before IsProcessed, which marks the id; otherwise a login still without
    // an answer would use up its automatic attempt.
    if (!IsVerified(login) || IsProcessed(*login) || IsLinking(login->socialPlatform()) || HasAccountAction())
        return;
    Link(login, nullptr, nullptr);
}

void AccountManager::Link(const std::shared_ptr<ILoginNode>& login, std::function<void()> onSuccess,
                          ErrorCallback onError) {
    const SocialPlatform name = login->socialPlatform();
    currentlyLinkingStack_.push_back(name);
    auto answer = [this, login, onSuccess, onError](bool, const std::string& error) {
        // Struck off before the callbacks run, so they no longer see this link as in progress.
        RemoveOnce(currentlyLinkingStack_, login->socialPlatform());
        // The error text alone decides and the flag is ignored. AlreadyLinked counts as success
        // because the wanted link exists.
        if (error.empty() || error == "AlreadyLinked") {
            if (ISocialPlatformManager* platform = FindSocialPlatform(login->socialPlatform())) {
                // The id is stored first, so onSuccess and the event listeners find the player
                // linked.
                platform->SetPlatformId(*localUser);
                if (onSuccess)
                    onSuccess();
                LinkedWithSocialPlatformEvent.Invoke(login);
            } else if (onError) {
                onError("SocialPlatform not registered.");
            }
        } else if (onError) {
            onError(error);
        }
    };
    if (name == SocialPlatform::GooglePlay)
        accountService_->LinkAccountGoogle(static_cast<const GooglePlayLoginNode&>(*login), answer);
    else if (name == SocialPlatform::GameCenter)
        accountService_->LinkAccountApple(static_cast<const GameCenterLoginNode&>(*login), answer);
}

void AccountManager::TryLinkAccount(std::shared_ptr<ILoginNode> loginNode, std::function<void()> onSuccess,
                                    ErrorCallback onError) {
    auto fail = [&onError](const char* text) {
        if (onError)
            onError(text);
    };
    // Also turns away a null login, which the next check would dereference.
    if (!IsVerified(loginNode))
        return fail("NotVerified");
    if (IsLinking(loginNode->socialPlatform()))
        return fail("CurrentlyLinking");
    ValidateAccount(loginNode, true);
    // True both for an action that ValidateAccount has just queued and for one that was waiting
    // before; in either case the player must decide first.
    if (HasAccountAction())
        return fail("UserActionRequired");
    Link(loginNode, std::move(onSuccess), std::move(onError));
}

void AccountManager::SwitchToOtherAccount(std::shared_ptr<ILoginNode> nextLoginNode,
                                          std::function<void()> onSuccess, ErrorCallback onError) {
    auto answer = [this, nextLoginNode, onSuccess, onError](std::shared_ptr<SwitchAccountResultNode> result) {
        if (IsEmpty(result->error)) {
            // Sent before the service switches, so the backup flag is worked out for the account
            // being left.
            SwitchAccountEvent.Invoke(nextLoginNode, result, isAccountBackedUp());
            accountService_->SwitchAccount(*result);
            if (onSuccess)
                onSuccess();
            AccountSelectedEvent.Invoke(result);
        } else if (onError) {
            onError(*result->error);
        }
    };
    if (nextLoginNode->socialPlatform() == SocialPlatform::GooglePlay)
        accountService_->SwitchAccountGoogle(static_cast<const GooglePlayLoginNode&>(*nextLoginNode), answer);
    else if (nextLoginNode->socialPlatform() == SocialPlatform::GameCenter)
        accountService_->SwitchAccountApple(static_cast<const GameCenterLoginNode&>(*nextLoginNode), answer);
}

void AccountManager::TryStoreAccountAuthAndLogout(const std::shared_ptr<ILoginNode>& loginNode) {
    if (loginNode->socialPlatform() == SocialPlatform::GooglePlay)
        accountService_->StoreAccountAuthGoogle(static_cast<const GooglePlayLoginNode&>(*loginNode));
    else if (loginNode->socialPlatform() == SocialPlatform::GameCenter)
        accountService_->StoreAccountAuthApple(static_cast<const GameCenterLoginNode&>(*loginNode));
    // The logout follows the store request, so the credentials are handed over while the platform
    // is still signed in.
    if (ISocialPlatformManager* platform = FindSocialPlatform(loginNode->socialPlatform());
        platform && platform->canLogout())
        platform->Logout();
}

void AccountManager::ReAuthenticate() {
    for (const auto& platform : socialPlatforms_) platform->ReAuthenticate();
}

void AccountManager::CreateNewUser() {
    // Deleted before the event, so a listener that starts over finds no old session token.
    Prefs::TryDeleteSessionToken();
    NewAccountEvent.Invoke();
}

bool AccountManager::IsLinkedToOtherAccount(const std::shared_ptr<ILoginNode>& loginNode) const {
    const auto* answer = FindAnswer(loginNode);
    // An answer without a user id means no other account was found, and the player's own id is no
    // conflict either.
    return answer && *answer && (*answer)->userId && localUser && *(*answer)->userId != localUser->userId;
}

ISocialPlatformManager* AccountManager::FindSocialPlatform(SocialPlatform name) const {
    for (const auto& platform : socialPlatforms_)
        if (platform->name() == name)
            return platform.get();
    return nullptr;
}

void AccountManager::Destroy() {
    // The list is emptied up front, so a second Destroy or the destructor does not remove the
    // handlers twice.
    for (const auto& [platform, ids] : std::exchange(subscriptions_, {})) {
        platform->AuthenticationEvent.Remove(ids.first);
        platform->LogoutEvent.Remove(ids.second);
        platform->Destroy();
    }
}

std::shared_ptr<OtherAccountResultNode> AccountManager::GetOtherAcccount(
    const std::shared_ptr<ILoginNode>& loginNode) const {
    const auto* answer = FindAnswer(loginNode);
    return answer ? *answer : nullptr;
}

bool AccountManager::IsVerified(const std::shared_ptr<ILoginNode>& loginNode) const {
    if (!loginNode)
        return false;
    const ISocialPlatformManager* platform = FindSocialPlatform(loginNode->socialPlatform());
    // A linked platform counts without an answer, because HandleAuthentication skips the lookup
    // for it.
    return (platform && localUser && platform->IsAuthenticatedAndLinked(*localUser)) || FindAnswer(loginNode);
}

bool AccountManager::isAccountBackedUp() const {
    return localUser && std::any_of(socialPlatforms_.begin(), socialPlatforms_.end(),
                                    [this](const auto& platform) { return platform->IsLinked(*localUser); });
}

bool AccountManager::IsAuthenticating() const {
    return std::any_of(socialPlatforms_.begin(), socialPlatforms_.end(),
                       [](const auto& platform) { return !platform->finishedAuthenticating(); });
}

// Matches the login object itself, not its platform id, so a new node for the same id needs its
// own lookup. The pointer leads into loginNodes_ and is valid only until that list changes.
const std::shared_ptr<OtherAccountResultNode>* AccountManager::FindAnswer(
    const std::shared_ptr<ILoginNode>& login) const {
    if (!login)
        return nullptr;
    for (const auto& entry : loginNodes_)
        if (entry.first == login)
            return &entry.second;
    return nullptr;
}

// Removes a single entry, so two running requests for one platform are counted separately: after
// the first answer one entry is left.
void AccountManager::RemoveOnce(std::vector<SocialPlatform>& list, SocialPlatform platform) {
    if (const auto at = std::find(list.begin(), list.end(), platform); at != list.end())
        list.erase(at);
}
