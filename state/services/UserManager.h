#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "foundation/events/IEventArgs.h"
#include "foundation/serialization/INodeSerializer.h"

namespace Halvorn {
class IServiceLocator;
}

class ILocalUserFactory;
class IOfflineUserService;
class IUserService;
class IValidationService;
class LocalUser;
class LocalUserPreloader;
class UserResultNode;

// Posted on the event bus once the player's account is ready.
class UserReadyEventArgs : public IEventArgs {
  public:
    explicit UserReadyEventArgs(std::shared_ptr<LocalUser> localUser) : localUser_(std::move(localUser)) {}
    const std::shared_ptr<LocalUser>& localUser() const { return localUser_; }

  private:
    std::shared_ptr<LocalUser> localUser_;
};

class IUserManager {
  public:
    using SuccessCallback = std::function<void(bool isSandbox, std::shared_ptr<LocalUser> localUser)>;
    using ErrorCallback = std::function<void(const std::string& error)>;

    virtual ~IUserManager() = default;
    virtual void GetOrCreateUser(const std::string& analyticsId, SuccessCallback onSuccess,
                                 ErrorCallback onError) = 0;
    // Progress of the preloading, 0..1; 0 when nothing is being preloaded.
    virtual float GetProgress() const = 0;
};

// Turns the user service's record into the live player: the record's
// descriptions are preloaded over frames, then the user is built; once built,
// the service may refresh its backup from the record. When the offline build
// cannot build it, the store's backup is tried (the save kept aside first);
// when that cannot be built either, the profile is replaced by a new one (both
// files kept aside) and built once more; only when that fails too does onError
// get "Error while loading the user profile.", as it does when the service
// answers with any other error than a missing session or user.
class UserManager : public engine::Object, public IUserManager {
  public:
    static constexpr const char* LoadErrorMessage = "Error while loading the user profile.";

    UserManager(std::shared_ptr<ILocalUserFactory> localUserFactory, IUserService* userService,
                IValidationService* validationService, Halvorn::IServiceLocator* serviceLocator,
                std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer);
    ~UserManager() override;

    std::shared_ptr<ILocalUserFactory> localUserFactory;
    IUserService* userService = nullptr;
    IValidationService* validationService = nullptr;
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    // Kept for a server build; not used.
    std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer;
    // Nothing sets it in this build.
    bool isOnline = false;
    // The preloader of the answer being loaded; null before and after.
    std::unique_ptr<LocalUserPreloader> localUserPreloader;

    void GetOrCreateUser(const std::string& analyticsId, SuccessCallback onSuccess,
                         ErrorCallback onError) override;
    float GetProgress() const override;

  private:
    void OnAnswer(const std::shared_ptr<UserResultNode>& answer, const SuccessCallback& onSuccess,
                  const ErrorCallback& onError);
    void BuildUser(const std::shared_ptr<UserResultNode>& answer, const SuccessCallback& onSuccess,
                   const ErrorCallback& onError);
    // After the answered record could not be built: the fallback record when
    // there is one, else a new profile.
    void BuildFromFallback(IOfflineUserService* offline, bool haveFallback, bool isSandbox,
                           const SuccessCallback& onSuccess, const ErrorCallback& onError);
    void Fail(const std::string& cause, const ErrorCallback& onError);
};
