/*
 * Builds the message from the readable type name and keeps the type itself for callers to compare.
 */
#include "foundation/locator/ServiceNotFoundException.h"

#include "foundation/util/TypeName.h"

namespace Halvorn {

ServiceNotFoundException::ServiceNotFoundException(const std::type_info& serviceType)
    : Exception("No service was found to match the given type " + TypeNameOf(serviceType)),
      serviceType_(serviceType) {}

}  // namespace Halvorn
