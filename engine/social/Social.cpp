/*
 * Supplies the social platform used when none is active, with a local user who is never
 * authenticated. Social::Active() returns the platform stored by SetActive(), or this fallback
 * when the pointer is null, so callers get a reference without testing for null.
 */
#include "engine/social/Social.h"

namespace engine {
namespace {

// The desktop has no game service: nobody signs in and nothing is loaded.
class NoLocalUser : public ILocalUser {
  public:
    std::string id() const override { return {}; }
    std::string userName() const override { return {}; }
    std::shared_ptr<Picture> image() override { return nullptr; }
    bool authenticated() const override { return false; }
    void Authenticate(std::function<void(bool, const std::string&)> callback) override {
        // Failure is reported before Authenticate returns, and the text tells the caller why.
        if (callback)
            callback(false, "There is no game service on this platform.");
    }
};

class NoSocialPlatform : public ISocialPlatform {
  public:
    ILocalUser& localUser() override { return user_; }
    void LoadAchievements(AchievementsCallback callback) override {
        if (callback)
            callback(nullptr);
    }
    void ReportProgress(const std::string&, double, std::function<void(bool)> callback) override {
        if (callback)
            callback(false);
    }
    void LoadUsers(const std::vector<std::string>&, UsersCallback callback) override {
        if (callback)
            callback({});
    }

  private:
    // Held by value, so the reference from localUser() is valid as long as the platform lives.
    NoLocalUser user_;
};

NoSocialPlatform& StandIn() {
    static NoSocialPlatform none;
    return none;
}

ISocialPlatform*& ActivePlatform() {
    static ISocialPlatform* active = nullptr;
    return active;
}

}  // namespace

ISocialPlatform& Social::Active() {
    ISocialPlatform* active = ActivePlatform();
    return active ? *active : StandIn();
}

// Only the pointer is stored, so the platform must outlive its use here; null brings the fallback
// back.
void Social::SetActive(ISocialPlatform* platform) {
    ActivePlatform() = platform;
}

// Active() hides whether a real platform was set; this is how callers can tell.
bool Social::HasActive() {
    return ActivePlatform() != nullptr;
}

}  // namespace engine
