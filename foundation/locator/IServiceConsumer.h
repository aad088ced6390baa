#pragma once

namespace Halvorn {

class IServiceLocator;

// Implemented by services, commands and components that need services: they
// look up what they need in AssignServices and keep it.
class IServiceConsumer {
  public:
    virtual ~IServiceConsumer() = default;
    virtual void AssignServices(IServiceLocator& serviceLocator) = 0;
};

}  // namespace Halvorn
