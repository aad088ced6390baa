#include "services/social/SocialPlatformFactory.h"

#include <string>

#include "foundation/locator/IServiceLocator.h"
#include "foundation/routines/IRoutineManager.h"
#include "services/social/GooglePlayGameServicesSocialPlatformManager.h"
#include "shell/build/GameConstants.h"

std::vector<std::shared_ptr<ISocialPlatformManager>> SocialPlatformFactory::CreateManagers(
    Halvorn::IServiceLocator& serviceLocator) {
    return CreateManagers(serviceLocator, std::string(GameConstants::GOOGLE_PLAY_GAMES_SERVER_CLIENT_ID));
}

std::vector<std::shared_ptr<ISocialPlatformManager>> SocialPlatformFactory::CreateManagers(
    Halvorn::IServiceLocator& serviceLocator, const std::string& serverClientId) {
    auto* routineManager = serviceLocator.GetServiceOrDefault<Halvorn::IRoutineManager>();
    std::vector<std::shared_ptr<ISocialPlatformManager>> managers;
    if (!serverClientId.empty())
        managers.push_back(
            std::make_shared<GooglePlayGameServicesSocialPlatformManager>(serverClientId, routineManager));
    // The Google Play Games manager becomes available a frame later, once its
    // plug-in is activated: every manager made is kept, and its availability
    // gates its use.
    return managers;
}
