#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Facts about the running app itself.
class Application {
  public:
    // The app's version name, as the build was made ("0.1.0").
    static std::string version();
    // The name the player knows the app by ("Ostrel"), as the build was made.
    static std::string productName();
    // The folder for files the app may lose at any time (pictures handed to
    // other programs): "temp" inside the data folder. Not created here.
    static std::filesystem::path temporaryCachePath();
};

}  // namespace engine
