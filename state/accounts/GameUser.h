#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Picture;
}

// A player known to a sign-in platform.
class GameUser {
  public:
    virtual ~GameUser() = default;
    std::string uid;
    std::string name;
    std::shared_ptr<engine::Picture> profileImage;
    std::string profileImageUrl;
    bool isAppUser = false;
};

// A gift another player sent.
class Gift {
  public:
    std::string id;
    std::shared_ptr<GameUser> sender;
    int itemId = 0;
};

// The signed-in player of a platform, with the friends the platform reported:
// at most MAX_PLAYING_FRIEND_COUNT who play the game and
// MAX_NONPLAYING_FRIEND_COUNT who do not.
class LocalGameUser : public GameUser {
  public:
    static constexpr int MAX_PLAYING_FRIEND_COUNT = 100;
    static constexpr int MAX_NONPLAYING_FRIEND_COUNT = 400;

    LocalGameUser() { isAppUser = true; }

    std::vector<std::shared_ptr<GameUser>> friends;
    std::vector<std::shared_ptr<Gift>> gifts;
    int playingFriendCount = 0;
    int nonplayingFriendCount = 0;

    // Keeps the friend while there is room for its kind; otherwise drops it.
    void TryToAddFriend(std::shared_ptr<GameUser> gameUser);
    // The friend with that uid, or null.
    GameUser* GetFriend(const std::string& id) const;
};
