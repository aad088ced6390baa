#pragma once

#include <string>

#include "foundation/descriptions/Description.h"

// The app's own settings in the balance data: where support e-mails go.
class AppConfigurationDescription : public Halvorn::Descriptions::Description {
  public:
    static constexpr const char* kDefaultSupportEmailAddress = "support@mirewick.example";

    std::string supportEmailAddress = kDefaultSupportEmailAddress;
};

// Registers the class with reflection; harmless to call more than once.
void RegisterAppConfigurationDescription();
