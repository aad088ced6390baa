/*
 * Supplies the games plug-in used when none has been set: it reports the services as unavailable
 * and answers requests with failure. Current() picks between that fallback and the pointer stored
 * by SetCurrent().
 */
#include "engine/social/GooglePlayGamesPlugin.h"

namespace engine {
namespace {

// The desktop: the services are missing and cannot be installed.
class NoGooglePlayGames : public IGooglePlayGamesPlugin {
  public:
    bool IsGooglePlayServicesAvailable() override { return false; }
    // As in the methods below, a callback is optional and runs before the method returns, so
    // callers must be ready for an answer during their own call.
    void MakeGooglePlayServicesAvailable(std::function<void(bool)> callback) override {
        if (callback)
            callback(false);
    }
    // There is no callback to carry the failure, so callers must check for null before signing in.
    std::shared_ptr<IGoogleSignInClient> CreateSignInClient(const GoogleSignInOptions&) override {
        return nullptr;
    }
    void GetCurrentPlayer(const GoogleAccount&,
                          std::function<void(std::optional<GooglePlayer>)> callback) override {
        if (callback)
            callback(std::nullopt);
    }
    void LoadAchievements(const GoogleAccount&, bool, AchievementsCallback callback) override {
        if (callback)
            callback(false, {});
    }
    void IncrementAchievement(const GoogleAccount&, const std::string&, int,
                              std::function<void(bool)> callback) override {
        if (callback)
            callback(false);
    }
    void UnlockAchievement(const GoogleAccount&, const std::string&,
                           std::function<void(bool)> callback) override {
        if (callback)
            callback(false);
    }
    void LoadImage(const std::string&, std::function<void(std::shared_ptr<Picture>)> callback) override {
        if (callback)
            callback(nullptr);
    }
};

// Returns a reference to the pointer itself, so that reading and setting share one variable, which
// starts as null.
IGooglePlayGamesPlugin*& CurrentPlugin() {
    static IGooglePlayGamesPlugin* current = nullptr;
    return current;
}

}  // namespace

IGooglePlayGamesPlugin& IGooglePlayGamesPlugin::Current() {
    // Static, so the returned reference stays valid after the call.
    static NoGooglePlayGames none;
    IGooglePlayGamesPlugin* current = CurrentPlugin();
    return current ? *current : none;
}

void IGooglePlayGamesPlugin::SetCurrent(IGooglePlayGamesPlugin* plugin) {
    CurrentPlugin() = plugin;
}

}  // namespace engine
