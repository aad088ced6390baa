#pragma once

#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "services/social/SocialPlatformManager.h"

namespace Halvorn {
class IRoutineManager;
namespace Serialization {
template <class TData>
class INodeSerializer;
}
}  // namespace Halvorn
namespace engine {
class Object;
}
class IGameActionQueue;

// Sign-in with Game Center, which the system itself manages: the manager is
// always available and signs in as soon as it is made (on an iPhone; anywhere
// else the attempt fails at once). An attempt without an answer within
// AUTHENTICATION_TIMEOUT seconds fails; a later answer still counts. The
// player cannot sign in or out from the game: both only tell the player so.
class GameCenterSocialPlatformManager : public SocialPlatformManager {
  public:
    static constexpr float AUTHENTICATION_TIMEOUT = 5.0f;
    static constexpr float LOAD_USERS_TIMEOUT = 5.0f;
    static constexpr const char* kLoginTip = "GameLoginIOSLoginTip";
    static constexpr const char* kLogoutTip = "GameLoginIOSLogoutTip";

    GameCenterSocialPlatformManager(
        IGameActionQueue* gameActionQueue, Halvorn::IRoutineManager* routineManager,
        std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer,
        engine::RuntimePlatform platform = engine::Device::Platform());
    ~GameCenterSocialPlatformManager() override;

    SocialPlatform name() const override { return SocialPlatform::GameCenter; }
    std::optional<AnalyticsEventParameter> analyticsEventParameter() const override {
        return AnalyticsEventParameter::gameCenterLoggedIn;
    }
    bool isAvailable() const override { return true; }
    void isAvailable(bool) override {}
    bool canLogout() const override { return false; }
    bool authenticated() const override;
    void Login(Callback onSuccess, ErrorCallback onError) override;
    void Logout() override;
    void ReAuthenticate() override { Authenticate(nullptr, nullptr); }
    std::string GetPlatformId(const LocalUser& localUser) const override;
    void SetPlatformId(LocalUser& localUser) override;
    void Destroy() override;

    // Reads the platform's token into a login proof for the signed-in player.
    std::shared_ptr<ILoginNode> CreateLoginNodeImpl(const std::string& token) override;

  protected:
    bool isDifferentLocalUser() const override;
    void Authenticate(Callback onSuccess, Callback onError) override;
    void GetAuthenticationToken(std::function<void(const std::string&)>, bool) override {}
    void PopulateLocalGameUser() override;

  private:
    void StopTimeout();

    IGameActionQueue* gameActionQueue_ = nullptr;
    Halvorn::IRoutineManager* routineManager_ = nullptr;
    std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer_;
    engine::RuntimePlatform platform_;
    std::shared_ptr<engine::Object> timeoutRoutine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
