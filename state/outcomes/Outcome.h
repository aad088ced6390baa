#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "state/context/DescriptionRef.h"

class ItemDescription;

// One possible drop of balance data: item descriptions that drop together, with a chance in
// percent (0 to 100).
class Outcome : public engine::Object {
  public:
    Outcome() = default;
    Outcome(std::vector<DescriptionRef<ItemDescription>> items, float probability)
        : items(std::move(items)), probability(probability) {}

    std::vector<DescriptionRef<ItemDescription>> items;
    float probability = 0.0f;
};
