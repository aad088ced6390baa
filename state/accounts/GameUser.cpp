/*
 * Fills a platform player's friend list within its two limits and searches it by uid.
 */
#include "state/accounts/GameUser.h"

void LocalGameUser::TryToAddFriend(std::shared_ptr<GameUser> gameUser) {
    if (!gameUser)
        return;
    // A reference, so the increment below raises the counter of the friend's own kind.
    int& count = gameUser->isAppUser ? playingFriendCount : nonplayingFriendCount;
    const int limit = gameUser->isAppUser ? MAX_PLAYING_FRIEND_COUNT : MAX_NONPLAYING_FRIEND_COUNT;
    if (count >= limit)
        return;
    friends.push_back(std::move(gameUser));
    ++count;
}

GameUser* LocalGameUser::GetFriend(const std::string& id) const {
    for (const auto& gameUser : friends)
        if (gameUser->uid == id)
            return gameUser.get();
    return nullptr;
}
