#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Picture;

// What the sign-in asks of the Google account.
struct GoogleSignInOptions {
    // The games service's default sign-in, with the account id and profile.
    bool defaultGamesSignIn = true;
    bool requestId = true;
    bool requestProfile = true;
    // A server authorisation code is asked for this server client.
    std::string serverAuthCodeClientId;
    bool forceRefreshToken = false;
};

// The signed-in Google account.
struct GoogleAccount {
    // One-time code for the game's server. A credential: never logged.
    std::string serverAuthCode;
    std::string photoUrl;
};

// The games service's record of the signed-in player.
struct GooglePlayer {
    std::string playerId;
    std::string displayName;
    std::string iconImageUrl;
    std::string hiResImageUrl;
    bool hasIconImage = false;
    bool hasHiResImage = false;
};

// An achievement as the games service keeps it.
struct GoogleAchievement {
    enum class Type { Standard, Incremental };
    std::string id;
    Type type = Type::Standard;
    int currentSteps = 0;
    int totalSteps = 0;
};

// Signs one Google account in and out.
class IGoogleSignInClient {
  public:
    virtual ~IGoogleSignInClient() = default;
    // The account on success, else null with the status code's name.
    using SignInCallback =
        std::function<void(std::shared_ptr<GoogleAccount> account, const std::string& status)>;
    virtual void SilentSignIn(SignInCallback callback) = 0;
    virtual void SignIn(SignInCallback callback) = 0;
    virtual void SignOut(std::function<void()> done) = 0;
};

// The Android plug-in for the games service, by role: the availability of
// the services, the sign-in client, the players client, the achievements
// client and the image loader. Its answers arrive on the main thread. The
// desktop has no such plug-in: the services are never available and every
// request fails.
class IGooglePlayGamesPlugin {
  public:
    virtual ~IGooglePlayGamesPlugin() = default;

    virtual bool IsGooglePlayServicesAvailable() = 0;
    virtual void MakeGooglePlayServicesAvailable(std::function<void(bool success)> callback) = 0;
    virtual std::shared_ptr<IGoogleSignInClient> CreateSignInClient(const GoogleSignInOptions& options) = 0;

    // The current player of the account; nullopt when the request fails.
    virtual void GetCurrentPlayer(const GoogleAccount& account,
                                  std::function<void(std::optional<GooglePlayer>)> callback) = 0;

    using AchievementsCallback = std::function<void(bool success, std::vector<GoogleAchievement>)>;
    virtual void LoadAchievements(const GoogleAccount& account, bool forceReload,
                                  AchievementsCallback callback) = 0;
    virtual void IncrementAchievement(const GoogleAccount& account, const std::string& id, int steps,
                                      std::function<void(bool success)> callback) = 0;
    virtual void UnlockAchievement(const GoogleAccount& account, const std::string& id,
                                   std::function<void(bool success)> callback) = 0;

    // Loads a picture from the service's address; null when it cannot.
    virtual void LoadImage(const std::string& url,
                           std::function<void(std::shared_ptr<Picture>)> callback) = 0;

    // The plug-in of this build (the desktop's stand-in unless one was set).
    static IGooglePlayGamesPlugin& Current();
    // Sets the plug-in (null: the stand-in again). The caller keeps it alive.
    static void SetCurrent(IGooglePlayGamesPlugin* plugin);
};

}  // namespace engine
