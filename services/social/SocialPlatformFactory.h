#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Halvorn {
class IServiceLocator;
}
class ISocialPlatformManager;

// Makes the sign-in platforms of an app start. Google Play Games needs the
// build's server client id; this build has none, so it makes no manager.
class SocialPlatformFactory {
  public:
    static std::vector<std::shared_ptr<ISocialPlatformManager>> CreateManagers(
        Halvorn::IServiceLocator& serviceLocator);
    // The same with the server client id given (tests, and a configured build).
    static std::vector<std::shared_ptr<ISocialPlatformManager>> CreateManagers(
        Halvorn::IServiceLocator& serviceLocator, const std::string& serverClientId);
};
