/*
 * Answers questions about a producer's fixed content and creates its live component. The shared
 * checks and the list of products see the generations only through generations(), which the
 * generator description fills from its generationList.
 */
#include "board/producers/ProducerItemComponentDescription.h"

#include <algorithm>
#include <cmath>

#include "board/producers/GeneratorItemComponent.h"

std::vector<const ItemDescription*> ProducerItemComponentDescription::GetPotentialProductions() const {
    std::vector<const ItemDescription*> found;
    std::vector<int> seen;
    for (const Generation* generation : generations()) {
        if (!generation)
            continue;
        for (const auto& outcome : generation->possibleDrops) {
            if (!outcome)
                continue;
            for (const auto& item : outcome->items) {
                if (std::find(seen.begin(), seen.end(), item.id()) != seen.end())
                    continue;
                // The id is noted before the item is looked up, so an id without a description is
                // tried once and left out. Ids 5, 7, 5 give the descriptions of 5 and 7, in order
                // of first appearance.
                seen.push_back(item.id());
                if (const ItemDescription* description = item.get())
                    found.push_back(description);
            }
        }
    }
    return found;
}

std::string ProducerItemComponentDescription::Problem() const {
    int index = 0;
    for (const Generation* generation : generations()) {
        // The finite test is needed because NaN compares false with 0. A refill time of 0 is
        // accepted.
        if (generation && (!std::isfinite(generation->refillTimeLapse) || generation->refillTimeLapse < 0))
            return "generation " + std::to_string(index) + " has a refill time of " +
                   std::to_string(generation->refillTimeLapse) + " seconds";
        if (generation && generation->capacity < 0)
            return "generation " + std::to_string(index) + " has a capacity of " +
                   std::to_string(generation->capacity);
        // Null generations are counted too, so the number in the message is the position in the
        // list.
        ++index;
    }
    return {};
}

std::vector<const Generation*> GeneratorItemComponentDescription::generations() const {
    std::vector<const Generation*> all;
    all.reserve(generationList.size());
    // The pointers lead into generationList itself, so they hold only until that list is resized
    // or destroyed.
    for (const Generation& generation : generationList) all.push_back(&generation);
    return all;
}

std::string GeneratorItemComponentDescription::Problem() const {
    if (!std::isfinite(cycleLength) || cycleLength < 0)
        return "the cycle length is " + std::to_string(cycleLength) + " seconds";
    return ProducerItemComponentDescription::Problem();
}

std::shared_ptr<ItemComponent> TapGeneratorItemComponentDescription::CreateItemComponent() const {
    // The component is given a plain pointer to this description, which therefore has to outlive
    // it.
    return std::make_shared<TapGeneratorItemComponent>(this);
}

std::shared_ptr<ItemComponent> AutoGeneratorItemComponentDescription::CreateItemComponent() const {
    return std::make_shared<AutoGeneratorItemComponent>(this);
}
