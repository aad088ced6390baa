#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Picture;

// A player on the phone's game service.
class IUserProfile {
  public:
    virtual ~IUserProfile() = default;
    virtual std::string id() const = 0;
    virtual std::string userName() const = 0;
    // The player's portrait; null when the service has none.
    virtual std::shared_ptr<Picture> image() = 0;
};

// The player signed in on this device's game service.
class ILocalUser : public IUserProfile {
  public:
    virtual bool authenticated() const = 0;
    // Signs the player in; the callback receives the outcome and the service's reason.
    virtual void Authenticate(std::function<void(bool success, const std::string& error)> callback) = 0;
};

// An achievement as the game service keeps it: its id and how far the player is.
struct AchievementState {
    std::string id;
    double percentCompleted = 0;
};

// The phone's game service as the engine reaches it: the signed-in player,
// achievements and other players. Its answers arrive on the main thread.
class ISocialPlatform {
  public:
    virtual ~ISocialPlatform() = default;
    virtual ILocalUser& localUser() = 0;
    // The player's achievements, or null when they cannot be had.
    using AchievementsCallback = std::function<void(std::shared_ptr<std::vector<AchievementState>>)>;
    virtual void LoadAchievements(AchievementsCallback callback) = 0;
    // Reports progress (a percentage) of one achievement; the callback receives whether it went through.
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool success)> callback) = 0;
    // The profiles of the players with these ids (those the service knows).
    using UsersCallback = std::function<void(std::vector<std::shared_ptr<IUserProfile>>)>;
    virtual void LoadUsers(const std::vector<std::string>& userIds, UsersCallback callback) = 0;
};

// The engine's active game service. On the desktop there is none: the stand-in's
// player is never signed in and every request fails at once.
class Social {
  public:
    static ISocialPlatform& Active();
    // Makes `platform` the active one (null: the stand-in again). The caller keeps it alive.
    static void SetActive(ISocialPlatform* platform);
    static bool HasActive();
    static ILocalUser& localUser() { return Active().localUser(); }
};

}  // namespace engine
