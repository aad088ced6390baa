#pragma once

#include <memory>
#include <vector>

#include "state/outcomes/Outcome.h"

// Rolls outcomes with the engine's random source and answers which item description ids drop.
struct OutcomeFactory {
    // The scale of a roll: a uniform value in [0, 1] times this.
    static constexpr float BASE_PROBABILITY = 100.0f;

    // One outcome on its own: it drops when its probability is not below the roll.
    static bool TryGetItems(const Outcome& outcome, std::vector<int>& itemIds);
    // One roll over a list. Nothing drops when the roll exceeds the sum of the probabilities;
    // otherwise the outcomes are walked from the highest probability down (ties keep list order),
    // each taking its probability off the roll, and the first that brings it to 0 or below drops.
    static bool TryGetItems(const std::vector<std::shared_ptr<Outcome>>& outcomes, std::vector<int>& itemIds);
};
