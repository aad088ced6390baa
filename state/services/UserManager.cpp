#include "state/services/UserManager.h"

#include <exception>

#include "engine/log/Log.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/routines/IRoutineManager.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/TypeName.h"
#include "state/results/ServerResultNode.h"
#include "state/services/IUserService.h"
#include "state/services/LocalUserFactory.h"
#include "state/services/LocalUserPreloader.h"
#include "state/user/LocalUser.h"

namespace {
constexpr const char* kLogTag = "UserManager";
}

UserManager::UserManager(std::shared_ptr<ILocalUserFactory> localUserFactory, IUserService* userService,
                         IValidationService* validationService, Halvorn::IServiceLocator* serviceLocator,
                         std::shared_ptr<Halvorn::Serialization::INodeSerializer<std::string>> nodeSerializer)
    : localUserFactory(std::move(localUserFactory)),
      userService(userService),
      validationService(validationService),
      serviceLocator(serviceLocator),
      nodeSerializer(std::move(nodeSerializer)) {}

UserManager::~UserManager() {
    // Answers that arrive while the members go find the manager dead.
    MarkDead();
}

void UserManager::GetOrCreateUser(const std::string& analyticsId, SuccessCallback onSuccess,
                                  ErrorCallback onError) {
    userService->GetOrCreateUser(analyticsId,
                                 [self = engine::Ref<UserManager>(this), onSuccess = std::move(onSuccess),
                                  onError = std::move(onError)](std::shared_ptr<UserResultNode> answer) {
                                     if (self)
                                         self->OnAnswer(answer, onSuccess, onError);
                                 });
}

float UserManager::GetProgress() const {
    return localUserPreloader ? localUserPreloader->GetProgress() : 0.0f;
}

void UserManager::OnAnswer(const std::shared_ptr<UserResultNode>& answer, const SuccessCallback& onSuccess,
                           const ErrorCallback& onError) {
    if (answer && answer->error && (*answer->error == "SessionMissing" || *answer->error == "UserMissing")) {
        Prefs::TryDeleteSessionToken();
        if (onError)
            onError(*answer->error);
        return;
    }
    if (answer && answer->error && !answer->error->empty()) {
        engine::Log::Error(*answer->error + " " + answer->errorDetail.value_or(""), kLogTag);
        if (onError)
            onError(LoadErrorMessage);
        return;
    }
    auto* routineManager = serviceLocator->GetService<Halvorn::IRoutineManager>();
    auto* database = serviceLocator->GetService<Halvorn::Descriptions::IDescriptionDatabase>();
    static const LocalUserNode noRecord;
    const LocalUserNode& record = answer && answer->userNode ? *answer->userNode : noRecord;
    localUserPreloader = std::make_unique<LocalUserPreloader>(record, routineManager, database);
    if (localUserPreloader->IsDone()) {
        BuildUser(answer, onSuccess, onError);
        return;
    }
    localUserPreloader->PreloadCompleteEvent.Add(
        [self = engine::Ref<UserManager>(this), answer, onSuccess, onError] {
            if (self)
                self->BuildUser(answer, onSuccess, onError);
        });
}

void UserManager::BuildUser(const std::shared_ptr<UserResultNode>& answer, const SuccessCallback& onSuccess,
                            const ErrorCallback& onError) {
    localUserPreloader.reset();
    std::shared_ptr<LocalUser> user;
    try {
        try {
            if (!answer || !answer->userNode)
                throw Halvorn::InvalidOperationException("The user service answered without a save record.");
            user = localUserFactory->CreateUser(*answer->userNode, validationService);
        } catch (const std::exception& e) {
            if (isOnline)
                throw;
            auto* offline = dynamic_cast<IOfflineUserService*>(userService);
            if (!offline)
                throw Halvorn::InvalidOperationException("The offline build needs an offline user service.");
            engine::Log::Warning("The saved profile cannot be used (" + Halvorn::DescribeException(e) +
                                     "); a new profile replaces it.",
                                 kLogTag);
            // The new record is in place when the call returns; its write completes in the background.
            offline->ResetUser().LogFaults(kLogTag);
            if (!offline->localUserNode())
                throw Halvorn::InvalidOperationException("The new profile was not made.");
            user = localUserFactory->CreateUser(*offline->localUserNode(), validationService);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(LoadErrorMessage) + " " + Halvorn::DescribeException(e), kLogTag);
        if (onError)
            onError(LoadErrorMessage);
        return;
    }
    if (onSuccess)
        onSuccess(answer && answer->isSandbox, user);
}
