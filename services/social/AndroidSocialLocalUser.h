#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/social/GooglePlayGamesPlugin.h"
#include "engine/social/Social.h"

namespace Halvorn {
class IRoutineManager;
}
namespace engine {
class Object;
}

// The engine's local user for the signed-in Google player: the signed-in
// account, the games service's player record, and the player's portrait,
// which starts as the default picture and is replaced once downloaded.
class AndroidSocialLocalUser : public engine::ILocalUser {
  public:
    static constexpr const char* kDefaultImageResource = "Textures/default_user_picture";

    AndroidSocialLocalUser(std::shared_ptr<engine::IGoogleSignInClient> client,
                           Halvorn::IRoutineManager* routineManager);

    std::shared_ptr<engine::GoogleAccount> googlePlayGameAccount;
    std::optional<engine::GooglePlayer> playerAccount;
    std::shared_ptr<engine::IGoogleSignInClient> googlePlayGameClient;
    Halvorn::IRoutineManager* routineManager = nullptr;

    bool authenticated() const override { return googlePlayGameAccount != nullptr; }
    std::string id() const override { return playerAccount ? playerAccount->playerId : std::string(); }
    std::string userName() const override {
        return playerAccount ? playerAccount->displayName : std::string();
    }
    // Signing in goes through the adapter (silent or interactive); this form always fails.
    void Authenticate(std::function<void(bool, const std::string&)> callback) override;
    std::shared_ptr<engine::Picture> image() override;
    bool imageDownloaded() const { return imageDownloaded_; }

    // Forgets the account, the player record and the portrait (after signing out).
    void Forget();
    // Starts the portrait's download when the portrait is in use.
    void TryDownloadImage();

    // The default portrait, read once from the built-in resources; null when it is missing.
    static std::shared_ptr<engine::Picture> DefaultImage();

  private:
    void OnImageLoaded(const std::shared_ptr<engine::Picture>& picture);

    std::shared_ptr<engine::Picture> image_;
    bool imageDownloaded_ = false;
    bool imageDownloading_ = false;
    bool photoUrlTried_ = false;
};
