#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Halvorn::AssetManagement {

// Raised by synchronous loads that yield nothing; the message is the short
// asset name that was asked for.
class AssetNotFoundException : public std::runtime_error {
  public:
    AssetNotFoundException(const std::string& name, std::exception_ptr inner = nullptr)
        : std::runtime_error(name), inner_(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return inner_; }

  private:
    std::exception_ptr inner_;
};

// A load that failed for another reason; guarded loads catch it with the above.
class AssetLoadFailedException : public std::runtime_error {
  public:
    explicit AssetLoadFailedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Halvorn::AssetManagement
