#pragma once

#include <string>

#include "engine/routines/Waits.h"

// A routine wait that carries a progress value and a text for a loading step.
// Reserved: nothing yields it yet, and it does not hold the routine back.
class YieldProgress : public engine::CustomYield {
  public:
    YieldProgress(float progress, std::string info) : progress(progress), info(std::move(info)) {}

    const float progress;
    const std::string info;

    bool keepWaiting() const override { return false; }
};
