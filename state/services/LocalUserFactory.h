#pragma once

#include <memory>

#include "engine/core/Object.h"

class IRequirementContext;
class IValidationService;
class LocalUser;
class LocalUserNode;

namespace Halvorn {
class IServiceLocator;
}

// Builds the live player from a save record.
class ILocalUserFactory {
  public:
    virtual ~ILocalUserFactory() = default;
    virtual std::shared_ptr<LocalUser> CreateUser(const LocalUserNode& localUserNode,
                                                  IValidationService* validationService) = 0;
};

// The game's factory: every user it builds is bound to the one requirement
// context. A record the live model cannot be built from (an unknown item
// description, an unreadable component record) fails the call.
class LocalUserFactory : public engine::Object, public ILocalUserFactory {
  public:
    LocalUserFactory(Halvorn::IServiceLocator* serviceLocator, IRequirementContext* requirementContext)
        : serviceLocator(serviceLocator), requirementContext(requirementContext) {}

    Halvorn::IServiceLocator* serviceLocator = nullptr;
    IRequirementContext* requirementContext = nullptr;

    std::shared_ptr<LocalUser> CreateUser(const LocalUserNode& localUserNode,
                                          IValidationService* validationService) override;
};
