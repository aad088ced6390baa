/*
 * Connects the game's account handling to the system's Game Center user. Construction starts a
 * sign-in attempt at once, and its outcome reaches OnAuthenticationResult from the platform's
 * answer, from a timed routine, or directly when the device is not an iPhone. The player's name,
 * id and portrait are copied into localGameUser_, whose uid then feeds the login node and the
 * account's platform id. Login and Logout only queue a tip for the player.
 */
#include "services/social/GameCenterSocialPlatformManager.h"
#include <utility>

#include "engine/render/Picture.h"
#include "engine/social/Social.h"
#include "foundation/routines/IRoutineManager.h"
#include "foundation/serialization/INodeSerializer.h"
#include "services/achievements/GameCenterRemoteAchievements.h"
#include "services/social/ShowGameCenterUnavailableAction.h"
#include "state/accounts/LoginNodes.h"
#include "state/actions/IGameActionQueue.h"
#include "state/user/LocalUser.h"

GameCenterSocialPlatformManager::GameCenterSocialPlatformManager(
    IGameActionQueue* gameActionQueue, Halvorn::IRoutineManager* routineManager,
    std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer,
    engine::RuntimePlatform platform)
    : gameActionQueue_(gameActionQueue),
      routineManager_(routineManager),
      nodeSerializer_(std::move(nodeSerializer)),
      platform_(platform) {
    remoteAchievements_ = std::make_unique<GameCenterRemoteAchievements>();
    // Within a constructor the virtual call runs this class's own version. On other platforms than
    // the iPhone the failure is therefore handled before construction ends.
    Authenticate(nullptr, nullptr);
}

GameCenterSocialPlatformManager::~GameCenterSocialPlatformManager() {
    StopTimeout();
}

bool GameCenterSocialPlatformManager::authenticated() const {
    return engine::Social::localUser().authenticated();
}

void GameCenterSocialPlatformManager::Authenticate(Callback onSuccess, Callback onError) {
    finishedAuthenticating(false);
    if (platform_ != engine::RuntimePlatform::IPhone) {
        OnAuthenticationResult(false, std::move(onSuccess), std::move(onError));
        return;
    }
    isFriendsLoading = true;
    StopTimeout();
    // The lambda captures nothing and takes its values as parameters, since those are copied into
    // the coroutine, while captures would vanish with the temporary lambda. Without a routine
    // manager there is no time limit, and only the platform's answer ends the attempt.
    if (routineManager_)
        timeoutRoutine_ =
            routineManager_->StartRoutine([](GameCenterSocialPlatformManager* self, std::weak_ptr<bool> alive,
                                             Callback success, Callback error) -> engine::Routine {
                co_yield engine::WaitForSecondsRealtime(AUTHENTICATION_TIMEOUT);
                if (alive.expired())
                    co_return;
                // The handle is dropped first, so that a new attempt started while the result is
                // handled does not try to stop the routine that is still running.
                self->timeoutRoutine_.reset();
                self->OnAuthenticationResult(false, success, error);
            }(this, alive_, onSuccess, onError));
    // Called after the routine has started, so even an immediate answer finds a wait to stop. An
    // answer after 3 seconds gives one result; one after 7 seconds gives a failure at 5 and then
    // the real result, so OnAuthenticationResult can run twice for one attempt.
    engine::Social::localUser().Authenticate(
        [this, alive = std::weak_ptr<bool>(alive_), onSuccess, onError](bool success, const std::string&) {
            if (alive.expired())
                return;
            // The answer ends the wait; one that comes after the time-out still counts.
            StopTimeout();
            OnAuthenticationResult(success, onSuccess, onError);
        });
}

void GameCenterSocialPlatformManager::StopTimeout() {
    // The handle is cleared as it is passed on, which makes repeated calls harmless, such as
    // Destroy followed by the destructor.
    if (timeoutRoutine_ && routineManager_)
        routineManager_->StopRoutine(std::exchange(timeoutRoutine_, nullptr));
}

// No sign-in is attempted: onSuccess runs at once whatever the player's state, and the error
// callback is not used.
void GameCenterSocialPlatformManager::Login(Callback onSuccess, ErrorCallback) {
    if (gameActionQueue_)
        gameActionQueue_->EnqueueGameAction(std::make_shared<ShowGameCenterUnavailableAction>(kLoginTip));
    if (onSuccess)
        onSuccess();
}

void GameCenterSocialPlatformManager::Logout() {
    if (gameActionQueue_)
        gameActionQueue_->EnqueueGameAction(std::make_shared<ShowGameCenterUnavailableAction>(kLogoutTip));
}

bool GameCenterSocialPlatformManager::isDifferentLocalUser() const {
    return localGameUser_->uid != engine::Social::localUser().id();
}

void GameCenterSocialPlatformManager::PopulateLocalGameUser() {
    engine::ILocalUser& user = engine::Social::localUser();
    localGameUser_->name = user.userName();
    localGameUser_->uid = user.id();
    auto picture = user.image();
    // The platform's placeholder portrait is 76 x 76: no portrait of the player.
    if (picture && picture->width() == 76 && picture->height() == 76)
        picture.reset();
    localGameUser_->profileImage = std::move(picture);
    // The portraits are released one by one because a friend object may still be held elsewhere
    // after the list is cleared.
    for (const auto& gameUser : localGameUser_->friends) gameUser->profileImage.reset();
    localGameUser_->friends.clear();
}

std::shared_ptr<ILoginNode> GameCenterSocialPlatformManager::CreateLoginNodeImpl(const std::string& token) {
    if (!nodeSerializer_)
        return nullptr;
    // A token that yields no node gives null. The id comes from localGameUser_ and not from the
    // token, so PopulateLocalGameUser must have run for this player first.
    auto node = GameCenterLoginNode::FromToken(*nodeSerializer_, token);
    if (node)
        node->appleId = localGameUser_->uid;
    return node;
}

std::string GameCenterSocialPlatformManager::GetPlatformId(const LocalUser& localUser) const {
    return localUser.appleId;
}

void GameCenterSocialPlatformManager::SetPlatformId(LocalUser& localUser) {
    localUser.appleId = localGameUser_->uid;
}

// Ends only the time limit; a platform answer that comes while the manager still exists is handled
// as usual.
void GameCenterSocialPlatformManager::Destroy() {
    StopTimeout();
}
