/*
 * Drives the Google Play account through the Android adapter. A routine started by the constructor
 * activates the adapter one frame later, and success stores it in socialPlatform_, marks the
 * service available and starts the first sign-in. Until then socialPlatform_ is null, and the
 * methods that use it fail, answer empty or do nothing. After a sign-in the player's data is
 * copied into localGameUser_, whose uid is used for login nodes and platform ids. Callbacks into
 * the manager check alive_ before touching it.
 */
#include "services/social/GooglePlayGameServicesSocialPlatformManager.h"
#include <utility>

#include "engine/social/Social.h"
#include "foundation/routines/IRoutineManager.h"
#include "services/achievements/GooglePlayGameServicesRemoteAchievements.h"
#include "services/social/AndroidGooglePlayGameSocialPlatform.h"
#include "shell/main/AppLauncher.h"
#include "state/accounts/LoginNodes.h"
#include "state/user/LocalUser.h"

GooglePlayGameServicesSocialPlatformManager::GooglePlayGameServicesSocialPlatformManager(
    std::string serverClientId, Halvorn::IRoutineManager* routineManager, std::optional<bool> firstLaunch)
    : serverClientId_(std::move(serverClientId)), routineManager_(routineManager) {
    localGameUser_ = std::make_shared<LocalGameUser>();
    remoteAchievements_ = CreateRemoteAchievements();
    // On a first launch the first sign-in is interactive; on later launches it is silent. A value
    // passed in firstLaunch takes precedence over the launcher's own answer.
    silentAuthenticate_ = !firstLaunch.value_or(AppLauncher::isFirstLaunch());
    // Without a routine manager the adapter is not activated from here, so socialPlatform_ stays
    // null and sign-in attempts fail.
    if (!routineManager_)
        return;
    activation_ = routineManager_->StartRoutine(
        [](GooglePlayGameServicesSocialPlatformManager* self, std::weak_ptr<bool> alive) -> engine::Routine {
            // Waiting a frame lets construction finish first, because Activate may answer
            // immediately and lead straight into Authenticate.
            co_yield engine::NextFrame{};
            // The manager may have been destroyed during that frame, so this check must come
            // before any use of self. The callback below repeats it, since making the Play
            // services available can take longer still.
            if (alive.expired())
                co_return;
            AndroidGooglePlayGameSocialPlatform::Activate(
                self->serverClientId_,
                [self, alive](bool success) {
                    if (!alive.expired())
                        self->OnActivated(success);
                },
                self->routineManager_);
        }(this, alive_));
}

GooglePlayGameServicesSocialPlatformManager::~GooglePlayGameServicesSocialPlatformManager() {
    if (activation_ && routineManager_)
        routineManager_->StopRoutine(activation_);
}

std::unique_ptr<IRemoteAchievements> GooglePlayGameServicesSocialPlatformManager::CreateRemoteAchievements() {
    return std::make_unique<GooglePlayGameServicesRemoteAchievements>();
}

void GooglePlayGameServicesSocialPlatformManager::OnActivated(bool success) {
    if (!success)
        return;
    // Set before Authenticate, which would fail without it. The pointer is borrowed: the adapter
    // belongs to its own static holder and ends with Deactivate.
    socialPlatform_ = AndroidGooglePlayGameSocialPlatform::active();
    isAvailable(true);
    Authenticate(nullptr, nullptr);
}

void GooglePlayGameServicesSocialPlatformManager::Authenticate(Callback onSuccess, Callback onError) {
    finishedAuthenticating(false);
    isFriendsLoading = true;
    const bool silent = silentAuthenticate_;
    // The silent mode is used up by the first call, even one that fails for lack of a platform. On
    // a second launch, for example, the attempt made by OnActivated is silent and a later one may
    // show the sign-in screen.
    silentAuthenticate_ = false;
    if (!socialPlatform_) {
        OnAuthenticationResult(false, std::move(onSuccess), std::move(onError));
        return;
    }
    socialPlatform_->SignIn(silent, [this, alive = std::weak_ptr<bool>(alive_), onSuccess, onError](
                                        bool authenticated, const std::string&) {
        if (!alive.expired())
            OnAuthenticationResult(authenticated, onSuccess, onError);
    });
}

bool GooglePlayGameServicesSocialPlatformManager::isDifferentLocalUser() const {
    // With no platform there is nobody to compare with, so the answer is false.
    return socialPlatform_ && socialPlatform_->localUser().id() != localGameUser_->uid;
}

void GooglePlayGameServicesSocialPlatformManager::PopulateLocalGameUser() {
    if (!socialPlatform_)
        return;
    engine::ILocalUser& user = socialPlatform_->localUser();
    localGameUser_->name = user.userName();
    localGameUser_->uid = user.id();
    // Asking for the image also creates the portrait and may start its download. The picture is
    // shared and filled in place, so profileImage shows the downloaded portrait without another
    // call here.
    localGameUser_->profileImage = user.image();
    localGameUser_->friends.clear();
}

void GooglePlayGameServicesSocialPlatformManager::GetAuthenticationToken(
    std::function<void(const std::string&)> callback, bool) {
    // The conditional yields a copy of the shared pointer, which keeps the account alive while the
    // callback runs, even if that callback signs the player out. With no platform or no account,
    // the token is an empty string.
    const auto& account = socialPlatform_ ? socialPlatform_->adapterLocalUser.googlePlayGameAccount : nullptr;
    if (callback)
        callback(account ? account->serverAuthCode : std::string());
}

std::shared_ptr<ILoginNode> GooglePlayGameServicesSocialPlatformManager::CreateLoginNodeImpl(
    const std::string& token) {
    // The id is the one stored by PopulateLocalGameUser, so that must have run for the player the
    // token belongs to.
    return std::make_shared<GooglePlayLoginNode>(token, localGameUser_->uid);
}

std::string GooglePlayGameServicesSocialPlatformManager::GetPlatformId(const LocalUser& localUser) const {
    return localUser.googleId;
}

void GooglePlayGameServicesSocialPlatformManager::SetPlatformId(LocalUser& localUser) {
    localUser.googleId = localGameUser_->uid;
}

void GooglePlayGameServicesSocialPlatformManager::Logout() {
    if (!socialPlatform_) {
        SocialPlatformManager::Logout();
        return;
    }
    // The base class's logout waits until the adapter has cleared its local user, so code run by
    // it no longer finds the old account.
    socialPlatform_->SignOut([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired())
            SocialPlatformManager::Logout();
    });
}

void GooglePlayGameServicesSocialPlatformManager::LoadUsers(
    const std::vector<std::string>& ids,
    std::function<void(const std::vector<std::shared_ptr<GameUser>>&)> callback) {
    // The answer captures only the callback and not the manager, so it does not depend on the
    // manager's lifetime. The users keep the order of the profiles, and no profiles means an empty
    // list.
    engine::Social::Active().LoadUsers(
        ids, [callback = std::move(callback)](std::vector<std::shared_ptr<engine::IUserProfile>> profiles) {
            std::vector<std::shared_ptr<GameUser>> users;
            for (const auto& profile : profiles) {
                auto user = std::make_shared<GameUser>();
                user->uid = profile->id();
                user->name = profile->userName();
                user->profileImage = profile->image();
                users.push_back(std::move(user));
            }
            if (callback)
                callback(users);
        });
}

void GooglePlayGameServicesSocialPlatformManager::OnLoadedUsers(
    const std::vector<std::shared_ptr<engine::IUserProfile>>& profiles) {
    isFriendsLoading = false;
    for (const auto& profile : profiles) {
        auto gameUser = std::make_shared<GameUser>();
        gameUser->uid = profile->id();
        gameUser->name = profile->userName();
        gameUser->profileImage = profile->image();
        localGameUser_->TryToAddFriend(std::move(gameUser));
    }
    // Judged by the profiles received, not by how many TryToAddFriend kept. Both flags are set
    // before the event, so listeners see the final state, and the event is raised for an empty
    // answer too, with false.
    isFriendsLoaded_ = !profiles.empty();
    FriendsLoadedEvent.Invoke(isFriendsLoaded_);
}

void GooglePlayGameServicesSocialPlatformManager::Destroy() {
    // Clearing the handle keeps the destructor from stopping the same routine a second time.
    if (activation_ && routineManager_)
        routineManager_->StopRoutine(std::exchange(activation_, nullptr));
}
