/*
 * Supplies an empty list of sign-in managers, whatever locator is given.
 */
#include "state/accounts/SocialPlatform.h"

std::vector<std::shared_ptr<ISocialPlatformManager>> SocialPlatformFactory::CreateManagers(
    Halvorn::IServiceLocator&) {
    return {};
}
