#pragma once

// A scene component whose texts are filled from the localization; told to
// fill them again when a language has loaded.
class ILocalizable {
  public:
    virtual ~ILocalizable() = default;
    virtual void Localize() = 0;
};
