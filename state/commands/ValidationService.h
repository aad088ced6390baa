#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "foundation/util/Exceptions.h"
#include "state/commands/IValidationService.h"

namespace Halvorn {

// A lookup by a key that is not there.
class KeyNotFoundException : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace Halvorn

// The command registry: one instance per command type, created on
// registration and given the services of the stored locator.
class ValidationService : public IValidationService {
  public:
    ValidationService() = default;

    Halvorn::IServiceLocator* serviceLocator = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override { serviceLocator = &locator; }

    using IValidationService::GetCommand;
    using IValidationService::RegisterCommand;
    using IValidationService::UnregisterCommand;
    void RegisterCommand(std::type_index type, const CommandFactory& create) override;
    ValidationCommand& GetCommand(std::type_index type) override;
    void UnregisterCommand(std::type_index type) override;

    bool IsRegistered(std::type_index type) const { return commands_.count(type) != 0; }

  private:
    std::unordered_map<std::type_index, std::unique_ptr<ValidationCommand>> commands_;
};
