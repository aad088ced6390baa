#pragma once

#include <string>

namespace Halvorn {
class IServiceLocator;
}
namespace engine {
class Transform;
}
class RewardletBase;

// Makes rewardlets from their templates: built under the parent, given the services and left
// inactive for the manager to activate right before playing them.
class RewardletFactory {
  public:
    explicit RewardletFactory(Halvorn::IServiceLocator& serviceLocator) : serviceLocator_(serviceLocator) {}

    // The new icon's rewardlet; none (logged) when the template cannot be built or has no rewardlet.
    RewardletBase* Create(const std::string& templateAddress, engine::Transform* parent);

  private:
    Halvorn::IServiceLocator& serviceLocator_;
};
