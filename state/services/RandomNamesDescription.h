#pragma once

#include <string>
#include <vector>

#include "foundation/descriptions/Description.h"

// Names for generated player profiles.
class RandomNamesDescription : public Halvorn::Descriptions::Description {
  public:
    std::vector<std::string> firstNames;
    std::vector<std::string> lastNames;

    // "First Last", each picked uniformly at random; empty parts when a list is empty.
    std::string GenerateRandomFullName() const;
};
