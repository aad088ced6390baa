#pragma once

#include "foundation/descriptions/Description.h"

// Balance data of a web service: the time limit of each of its requests.
class WebRequestSettingsDescription : public Halvorn::Descriptions::Description {
  public:
    // Seconds; 0 or less sets no limit beyond the HTTP client's stall guard.
    int timeout = 0;
};
