#pragma once

#include <string>

#include "foundation/util/Exceptions.h"

namespace Halvorn::MiniJSON {

// The object mapper's own failure, with a message.
class JsonSerializationException : public Halvorn::Exception {
  public:
    using Exception::Exception;
};

// A number that does not fit the integer type it is converted to.
class OverflowException : public Halvorn::Exception {
  public:
    using Exception::Exception;
};

}  // namespace Halvorn::MiniJSON
