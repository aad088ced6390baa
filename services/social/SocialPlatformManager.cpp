/*
 * Carries a sign-in from the platform's answer to a login proof. OnAuthenticationResult splits the
 * outcomes: a failure is announced at once, while a success updates localGameUser_, starts the
 * loads and waits for a token, which OnAuthenticationToken turns into loginNode_ or into a logout.
 * Subclasses supply the platform steps as virtual calls. authenticated_ and
 * finishedAuthenticating_ are separate because the player can be known before the token arrives.
 */
#include "services/social/SocialPlatformManager.h"

#include "state/accounts/IRemoteAchievements.h"

SocialPlatformManager::SocialPlatformManager() = default;

SocialPlatformManager::~SocialPlatformManager() {
    // The handler captures this manager, so it is taken off before the manager's members are
    // destroyed.
    if (remoteAchievements_)
        remoteAchievements_->achievementsLoaded.RemoveOwner(this);
}

void SocialPlatformManager::Login(Callback onSuccess, ErrorCallback onError) {
    // Authenticate's error callback carries no reason, hence the one fixed text. The wrapper
    // itself is never empty, so the caller's callback is tested inside it.
    Authenticate(std::move(onSuccess), [onError = std::move(onError)] {
        if (onError)
            onError("Unknown Error");
    });
}

void SocialPlatformManager::OnAuthenticationResult(bool success, Callback onSuccess, Callback onError) {
    if (success)
        OnAuthenticatedSuccess(std::move(onSuccess), std::move(onError));
    else
        OnAuthenticatedFailure(onError);
}

void SocialPlatformManager::OnAuthenticatedFailure(const Callback& onError) {
    isFriendsLoaded_ = false;
    FriendsLoadedEvent.Invoke(false);
    loginNode_.reset();
    finishedAuthenticating(true);
    AuthenticationEvent.Invoke(false, nullptr);
    if (onError)
        onError();
}

void SocialPlatformManager::OnAuthenticatedSuccess(Callback onSuccess, Callback onError) {
    // Both flags are read before PopulateLocalGameUser overwrites the uid. Going from an empty uid
    // to g-1 fills the existing object; going from g-1 to g-2 replaces it, so nothing of the old
    // player is carried over.
    const bool first = localGameUser_->uid.empty();
    const bool changed = isDifferentLocalUser();
    if (changed && !first)
        localGameUser_ = std::make_shared<LocalGameUser>();
    PopulateLocalGameUser();
    if ((first || changed) && remoteAchievements_) {
        // Removing first leaves one subscription if an earlier load has not answered; subscribing
        // before the load catches an answer given at once.
        remoteAchievements_->achievementsLoaded.RemoveOwner(this);
        remoteAchievements_->achievementsLoaded.Add(
            [this](bool loaded, IRemoteAchievements*) { OnRemoteAchievementsLoaded(loaded); }, this);
        remoteAchievements_->LoadAchievements(localGameUser_->uid);
    }
    authenticated_ = true;
    LoadFriends();
    LoadLeaderboards();
    GetAuthenticationToken(
        [this, onSuccess = std::move(onSuccess), onError = std::move(onError)](const std::string& token) {
            OnAuthenticationToken(token, onSuccess, onError);
        },
        false);
}

void SocialPlatformManager::OnRemoteAchievementsLoaded(bool success) {
    // Heard once per load: the next sign-in of another player subscribes again.
    remoteAchievements_->achievementsLoaded.RemoveOwner(this);
    remoteAchievementsLoadedEvent.Invoke(success);
    remoteAchievementsLoadedEvent.Clear();
}

void SocialPlatformManager::OnAuthenticationToken(const std::string& token, const Callback& onSuccess,
                                                  const Callback& onError) {
    std::shared_ptr<ILoginNode> node = token.empty() ? nullptr : CreateLoginNodeImpl(token);
    if (node && !node->platformId().empty()) {
        loginNode_ = node;
        finishedAuthenticating(true);
        AuthenticationEvent.Invoke(authenticated(), node);
        if (onSuccess)
            onSuccess();
        return;
    }
    Logout();
    if (onError)
        onError();
}

void SocialPlatformManager::Logout() {
    authenticated_ = false;
    finishedAuthenticating(true);
    localGameUser_ = std::make_shared<LocalGameUser>();
    isFriendsLoaded_ = false;
    LogoutEvent.Invoke(name());
}

bool SocialPlatformManager::IsLinked(const LocalUser& localUser) const {
    return !GetPlatformId(localUser).empty();
}

bool SocialPlatformManager::IsAuthenticatedAndLinked(const LocalUser& localUser) const {
    // IsLinked rules out an empty id, which would otherwise equal the empty uid of a fresh local
    // game user.
    return authenticated() && IsLinked(localUser) && localGameUser_->uid == GetPlatformId(localUser);
}

std::vector<std::string> SocialPlatformManager::GetFriendIds() const {
    std::vector<std::string> ids;
    for (const auto& gameUser : localGameUser_->friends) ids.push_back(gameUser->uid);
    return ids;
}

void SocialPlatformManager::LoadUsers(const std::vector<std::string>&,
                                      std::function<void(const std::vector<std::shared_ptr<GameUser>>&)>) {}

void SocialPlatformManager::DeleteGifts(const std::vector<std::shared_ptr<Gift>>&) {}
