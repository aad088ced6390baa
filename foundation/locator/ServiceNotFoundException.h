#pragma once

#include <typeindex>
#include <typeinfo>

#include "foundation/util/Exceptions.h"

namespace Halvorn {

// Raised by GetService when no registered object is of the asked type.
class ServiceNotFoundException : public Exception {
  public:
    explicit ServiceNotFoundException(const std::type_info& serviceType);

    // The type that was asked for.
    std::type_index ServiceType() const { return serviceType_; }

  private:
    std::type_index serviceType_;
};

}  // namespace Halvorn
