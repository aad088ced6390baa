#pragma once

#include <stdexcept>
#include <string>

// The game's programming-error exceptions. Game outcomes are results and
// callbacks; these only report misuse, with the fixed English texts the game
// uses, which tests compare.
namespace Halvorn {

// Base of the game's exceptions, so a handler can tell them from the
// standard library's own failures.
class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A required argument was null; ParamName() names it.
class ArgumentNullException : public Exception {
  public:
    explicit ArgumentNullException(std::string paramName)
        : Exception("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

class ArgumentException : public Exception {
  public:
    using Exception::Exception;
};

class ArgumentOutOfRangeException : public ArgumentException {
  public:
    using ArgumentException::ArgumentException;
};

class InvalidOperationException : public Exception {
  public:
    using Exception::Exception;
};

class NotImplementedException : public Exception {
  public:
    NotImplementedException() : Exception("The method or operation is not implemented.") {}
    using Exception::Exception;
};

class NotSupportedException : public Exception {
  public:
    NotSupportedException() : Exception("Specified method is not supported.") {}
    using Exception::Exception;
};

// A handle or object was not of the kind an operation needs.
class InvalidCastException : public Exception {
  public:
    InvalidCastException() : Exception("Specified cast is not valid.") {}
    using Exception::Exception;
};

// An index outside a list's bounds.
class IndexOutOfRangeException : public Exception {
  public:
    IndexOutOfRangeException() : Exception("Index was outside the bounds of the array.") {}
    using Exception::Exception;
};

// A composite or numeric format text that cannot be applied.
class FormatException : public Exception {
  public:
    FormatException() : Exception("Input string was not in a correct format.") {}
    using Exception::Exception;
};

}  // namespace Halvorn
