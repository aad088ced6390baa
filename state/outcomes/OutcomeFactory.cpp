/*
 * Decides drops from one random roll per call, either for a single outcome or across a list. Both
 * forms clear the caller's ids before rolling, so a false result leaves that list empty.
 */
#include "state/outcomes/OutcomeFactory.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "state/items/ItemDescription.h"

namespace {
float Roll() {
    return engine::Random::Value() * OutcomeFactory::BASE_PROBABILITY;
}

std::vector<int> IdsOf(const Outcome& outcome) {
    std::vector<int> ids;
    ids.reserve(outcome.items.size());
    // The ids as the balance data names them; nothing needs to be looked up.
    for (const auto& item : outcome.items) ids.push_back(item.id());
    return ids;
}
}  // namespace

bool OutcomeFactory::TryGetItems(const Outcome& outcome, std::vector<int>& itemIds) {
    itemIds.clear();
    if (outcome.probability < Roll())
        return false;
    itemIds = IdsOf(outcome);
    return true;
}

bool OutcomeFactory::TryGetItems(const std::vector<std::shared_ptr<Outcome>>& outcomes,
                                 std::vector<int>& itemIds) {
    itemIds.clear();
    float roll = Roll();
    float total = 0.0f;
    std::vector<const Outcome*> sorted;
    for (const auto& outcome : outcomes) {
        if (!outcome)
            continue;
        // Null entries are skipped before this point, so they add nothing to the total and never
        // reach the walk.
        total += outcome->probability;
        sorted.push_back(outcome.get());
    }
    if (roll > total)
        return false;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Outcome* a, const Outcome* b) { return a->probability > b->probability; });
    for (const Outcome* outcome : sorted) {
        // With probabilities 70 and 30 and a roll of 75, 75 - 70 leaves 5 and 5 - 30 gives -25, so
        // the second drops.
        roll -= outcome->probability;
        if (roll <= 0.0f) {
            itemIds = IdsOf(*outcome);
            return true;
        }
    }
    // An empty list gets here on a roll of exactly 0, which does not exceed its total of 0.
    return false;
}
