#pragma once

#include <string>

namespace engine {

// Facts about the running app itself.
class Application {
  public:
    // The app's version name, as the build was made ("0.1.0").
    static std::string version();
};

}  // namespace engine
