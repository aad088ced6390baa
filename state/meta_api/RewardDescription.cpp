/*
 * Turns one balance-data entry into at most one reward. Both CreateReward overloads roll the
 * entry's chance first and reach a subclass's CreateRewardImpl only when the roll passes. The
 * subclasses then build a ResourceReward with a fixed count, with a count drawn from min to max,
 * or with a drawn count and a resource picked by weight. The live and the save-side overloads do
 * the same work, but each call draws afresh, so rolling once for each side can give two different
 * rewards.
 */
#include "state/meta_api/RewardDescription.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/util/RandomUtils.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/ResourceReward.h"
#include "state/meta_api/ResourceRewardDescription.h"

bool RewardDescription::RollChance(float chance) {
    // The value is drawn before the chance is looked at, so every roll uses up exactly one random
    // value, even at a chance of 0 or 1. The separate test against 0 matters because a draw can be
    // exactly 0, which a chance of 0 would otherwise match.
    const float v = engine::Random::Value();
    return chance > 0.0f && chance >= v;
}

std::shared_ptr<Reward> RewardDescription::CreateReward(LocalUser& user) const {
    return RollChance(chance) ? CreateRewardImpl(user) : nullptr;
}

std::shared_ptr<Reward> RewardDescription::CreateReward(LocalUserNode& userNode) const {
    return RollChance(chance) ? CreateRewardImpl(userNode) : nullptr;
}

std::string BaseResourceRewardDescription::GetName() const {
    const ItemDescription* resource = resourceItemDescription.get();
    return resource ? resource->name : std::string();
}

void BaseResourceRewardDescription::CreateIcon(engine::Transform& parent) const {
    if (const ItemDescription* resource = resourceItemDescription.get())
        resource->CreateIcon(parent);
}

std::shared_ptr<Reward> ResourceRewardDescription::CreateRewardImpl(LocalUser&) const {
    return std::make_shared<ResourceReward>(resourceItemDescription.get(), count);
}

std::shared_ptr<Reward> ResourceRewardDescription::CreateRewardImpl(LocalUserNode&) const {
    return std::make_shared<ResourceReward>(resourceItemDescription.get(), count);
}

namespace {
// Both bounds included.
int DrawCount(int min, int max) {
    // RangeInt leaves its upper bound out, so 2 to 4 is asked for as 2 to 5.
    return RandomUtils::RangeInt(min, max + 1);
}
}  // namespace

std::shared_ptr<Reward> ResourceRangeRewardDescription::CreateRewardImpl(LocalUser&) const {
    return std::make_shared<ResourceReward>(resourceItemDescription.get(), DrawCount(min, max));
}

std::shared_ptr<Reward> ResourceRangeRewardDescription::CreateRewardImpl(LocalUserNode&) const {
    return std::make_shared<ResourceReward>(resourceItemDescription.get(), DrawCount(min, max));
}

std::string WeightedResourceRangeRewardDescription::Problem() const {
    // Summed in a wider type so that large int weights do not overflow the total.
    long long total = 0;
    for (int weight : weights) total += weight;
    // Tested before the sizes, so an entry with no weights at all is reported as adding up to 0.
    if (total <= 0)
        return "a weighted range reward whose weights add up to " + std::to_string(total) +
               " has no resource to pick";
    if (weights.size() != resourceItemDescriptions.size())
        return "a weighted range reward has " + std::to_string(weights.size()) + " weights for " +
               std::to_string(resourceItemDescriptions.size()) + " resources";
    return {};
}

std::shared_ptr<Reward> WeightedResourceRangeRewardDescription::Roll() const {
    // The count is drawn before the resource; swapping the two would change which rewards a given
    // random sequence produces.
    const int count = DrawCount(min, max);
    const int index = RandomUtils::PickRandomWeightEntry(weights);
    // Covers a pick that found nothing and a weight without a resource: three weights for two
    // resources can yield index 2.
    if (index < 0 || index >= static_cast<int>(resourceItemDescriptions.size())) {
        engine::Log::Error(
            "A weighted range reward has no resource to pick (weights add up to 0 or less, "
            "or a weight names no resource); it gives nothing.",
            "WeightedResourceRangeRewardDescription");
        return nullptr;
    }
    return std::make_shared<ResourceReward>(resourceItemDescriptions[static_cast<std::size_t>(index)].get(),
                                            count);
}

std::shared_ptr<Reward> WeightedResourceRangeRewardDescription::CreateRewardImpl(LocalUser&) const {
    return Roll();
}

std::shared_ptr<Reward> WeightedResourceRangeRewardDescription::CreateRewardImpl(LocalUserNode&) const {
    return Roll();
}
