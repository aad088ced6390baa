/*
 * Asks the user service for the player's record, preloads what the record refers to, then builds
 * the live user and hands it to the caller's callback. An answer passes from OnAnswer to
 * BuildUser, either directly or through the preloader's completion event, and a failed offline
 * build goes on to BuildFromFallback. The preloader is the one piece of state kept between these
 * steps; the answer and both callbacks travel in the closures.
 */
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
    // The service may answer after the manager is gone. The reference then tests false and the
    // answer is dropped, with neither callback called.
    userService->GetOrCreateUser(analyticsId,
                                 [self = engine::Ref<UserManager>(this), onSuccess = std::move(onSuccess),
                                  onError = std::move(onError)](std::shared_ptr<UserResultNode> answer) {
                                     if (self)
                                         self->OnAnswer(answer, onSuccess, onError);
                                 });
}

// Falls back to 0 once BuildUser drops the preloader, so a reading of 0 can mean finished as well
// as not started.
float UserManager::GetProgress() const {
    return localUserPreloader ? localUserPreloader->GetProgress() : 0.0f;
}

void UserManager::OnAnswer(const std::shared_ptr<UserResultNode>& answer, const SuccessCallback& onSuccess,
                           const ErrorCallback& onError) {
    // These two codes reach the caller as they are, so it can tell them from a load failure. The
    // token is deleted first and is already gone when onError runs.
    if (answer && answer->error && (*answer->error == "SessionMissing" || *answer->error == "UserMissing")) {
        Prefs::TryDeleteSessionToken();
        if (onError)
            onError(*answer->error);
        return;
    }
    // An empty error string counts as no error, and loading goes on.
    if (answer && answer->error && !answer->error->empty()) {
        engine::Log::Error(*answer->error + " " + answer->errorDetail.value_or(""), kLogTag);
        if (onError)
            onError(LoadErrorMessage);
        return;
    }
    auto* routineManager = serviceLocator->GetService<Halvorn::IRoutineManager>();
    auto* database = serviceLocator->GetService<Halvorn::Descriptions::IDescriptionDatabase>();
    // A missing answer or record is not refused here. An empty record is preloaded in its place
    // and BuildUser throws, so this case gets the same fallback as a record that cannot be built.
    static const LocalUserNode noRecord;
    const LocalUserNode& record = answer && answer->userNode ? *answer->userNode : noRecord;
    localUserPreloader = std::make_unique<LocalUserPreloader>(record, routineManager, database);
    // Checked before subscribing: preloading that ends during construction has no listener yet,
    // and waiting for its event could leave the caller without an answer.
    if (localUserPreloader->IsDone()) {
        BuildUser(answer, onSuccess, onError);
        return;
    }
    // Capturing the answer keeps its record alive while preloading runs over later frames.
    localUserPreloader->PreloadCompleteEvent.Add(
        [self = engine::Ref<UserManager>(this), answer, onSuccess, onError] {
            if (self)
                self->BuildUser(answer, onSuccess, onError);
        });
}

void UserManager::BuildUser(const std::shared_ptr<UserResultNode>& answer, const SuccessCallback& onSuccess,
                            const ErrorCallback& onError) {
    localUserPreloader.reset();
    // Read from the first answer and passed along, so a user built from a backup or a new profile
    // reports the same flag. No answer means false.
    const bool isSandbox = answer && answer->isSandbox;
    std::shared_ptr<LocalUser> user;
    try {
        if (!answer || !answer->userNode)
            throw Halvorn::InvalidOperationException("The user service answered without a save record.");
        user = localUserFactory->CreateUser(*answer->userNode, validationService);
    } catch (const std::exception& e) {
        // The cast gives null for a service without offline support. Falling back takes both that
        // support and isOnline being false; otherwise loading ends in Fail.
        auto* offline = dynamic_cast<IOfflineUserService*>(userService);
        if (isOnline || !offline) {
            Fail(
                isOnline ? Halvorn::DescribeException(e) : "The offline build needs an offline user service.",
                onError);
            return;
        }
        engine::Log::Warning(
            "The saved profile cannot be used (" + Halvorn::DescribeException(e) + "); its backup is tried.",
            kLogTag);
        // The service is captured as a plain pointer, so it has to outlive the pending task.
        offline->UseFallbackRecord().ContinueWith([self = engine::Ref<UserManager>(this), offline, isSandbox,
                                                   onSuccess, onError](const engine::Task<bool>& fallback) {
            if (!self)
                return;
            // The result is read only after a successful finish; a failed task counts as having no
            // backup.
            self->BuildFromFallback(offline, fallback.IsCompletedSuccessfully() && fallback.Result(),
                                    isSandbox, onSuccess, onError);
        });
        return;
    }
    // Reached only when the answered record was built. BuildFromFallback does not confirm, so a
    // rejected record is not confirmed by this path.
    if (auto* offline = dynamic_cast<IOfflineUserService*>(userService))
        offline->ConfirmLoadedRecord();
    // Outside the try block, so an exception from the caller's callback is not mistaken for a
    // record that cannot be built.
    if (onSuccess)
        onSuccess(isSandbox, user);
}

void UserManager::BuildFromFallback(IOfflineUserService* offline, bool haveFallback, bool isSandbox,
                                    const SuccessCallback& onSuccess, const ErrorCallback& onError) {
    std::shared_ptr<LocalUser> user;
    try {
        if (haveFallback && offline->localUserNode()) {
            // The inner try keeps a broken backup from ending the load: user stays null and the
            // reset below takes over.
            try {
                user = localUserFactory->CreateUser(*offline->localUserNode(), validationService);
                engine::Log::Warning("The saved profile could not be used; its backup is loaded.", kLogTag);
            } catch (const std::exception& e) {
                engine::Log::Warning(
                    "The backup cannot be used either (" + Halvorn::DescribeException(e) + ").", kLogTag);
            }
        }
        if (!user) {
            engine::Log::Warning("No saved profile can be used; a new profile replaces it.", kLogTag);
            // The new record is in place when the call returns; its write completes in the background.
            offline->ResetUser().LogFaults(kLogTag);
            // Turns a reset that left no record into an exception, which ends in Fail instead of a
            // null dereference.
            if (!offline->localUserNode())
                throw Halvorn::InvalidOperationException("The new profile was not made.");
            // A failure here goes to the outer catch, so the profile is reset at most once for
            // each answer.
            user = localUserFactory->CreateUser(*offline->localUserNode(), validationService);
        }
    } catch (const std::exception& e) {
        Fail(Halvorn::DescribeException(e), onError);
        return;
    }
    if (onSuccess)
        onSuccess(isSandbox, user);
}

// The cause goes to the log alone; the caller gets the fixed message.
void UserManager::Fail(const std::string& cause, const ErrorCallback& onError) {
    engine::Log::Error(std::string(LoadErrorMessage) + " " + cause, kLogTag);
    if (onError)
        onError(LoadErrorMessage);
}
