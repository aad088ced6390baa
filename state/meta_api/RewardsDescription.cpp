/*
 * Filters, rolls and applies a list of reward entries, keeping list order throughout. The
 * templates at the top carry the shared work: EntriesOf selects by dynamic type, FindByResource
 * searches that selection, and Create rolls the entries for a live user or a save node. Both apply
 * methods roll once through CreateRewards and return the very rewards they applied, which lets a
 * caller repeat the same result elsewhere.
 */
#include "state/meta_api/RewardsDescription.h"

#include "state/meta_api/ResourceRewardDescription.h"

namespace {

// The pointers are borrowed from the list and last only as long as its entries do. A null entry
// fails the cast and is left out.
template <class T>
std::vector<const T*> EntriesOf(const std::vector<std::shared_ptr<RewardDescription>>& rewards) {
    std::vector<const T*> found;
    for (const auto& reward : rewards)
        if (const auto* typed = dynamic_cast<const T*>(reward.get()))
            found.push_back(typed);
    return found;
}

// Compares the id held by the reference, without resolving it to a description. With duplicates
// the earliest entry wins.
template <class T>
const T* FindByResource(const std::vector<std::shared_ptr<RewardDescription>>& rewards, int resourceId) {
    for (const T* entry : EntriesOf<T>(rewards))
        if (entry->resourceItemDescription.id() == resourceId)
            return entry;
    return nullptr;
}

template <class Holder>
RewardsDescription::Rewards Create(const std::vector<std::shared_ptr<RewardDescription>>& entries,
                                   Holder& holder) {
    RewardsDescription::Rewards created;
    // Null entries and failed rolls leave no gap, so positions in the result need not match
    // positions in the list: if the second of four entries fails, the third entry's reward lands
    // at index 1.
    for (const auto& entry : entries)
        if (entry)
            if (auto reward = entry->CreateReward(holder))
                created.push_back(std::move(reward));
    return created;
}

}  // namespace

std::vector<const ResourceRewardDescription*> RewardsDescription::resourceRewards() const {
    return EntriesOf<ResourceRewardDescription>(rewards);
}

std::vector<const ResourceRangeRewardDescription*> RewardsDescription::resourceRangeRewards() const {
    return EntriesOf<ResourceRangeRewardDescription>(rewards);
}

std::vector<const WeightedResourceRangeRewardDescription*> RewardsDescription::weightedResourceRangeRewards()
    const {
    return EntriesOf<WeightedResourceRangeRewardDescription>(rewards);
}

bool RewardsDescription::IsDeterministic() const {
    return resourceRangeRewards().empty() && weightedResourceRangeRewards().empty();
}

RewardsDescription::Rewards RewardsDescription::CreateRewards(LocalUser& user) const {
    return Create(rewards, user);
}

RewardsDescription::Rewards RewardsDescription::CreateRewards(LocalUserNode& userNode) const {
    return Create(rewards, userNode);
}

RewardsDescription::Rewards RewardsDescription::ApplyRewards(LocalUser& user) const {
    // The whole list is rolled before the first reward is applied, so all random draws come ahead
    // of any change to the user.
    Rewards created = CreateRewards(user);
    for (const auto& reward : created) reward->Apply(user);
    return created;
}

std::vector<RewardResult> RewardsDescription::ApplyRewardsGetItems(LocalUser& user) const {
    std::vector<RewardResult> results;
    for (auto& reward : CreateRewards(user)) {
        // Has to run before the next line, which moves the reward away and leaves the pointer
        // empty.
        auto items = reward->Apply(user);
        results.push_back({std::move(reward), std::move(items)});
    }
    return results;
}

const ResourceRewardDescription* RewardsDescription::FindResourceReward(int resourceId) const {
    return FindByResource<ResourceRewardDescription>(rewards, resourceId);
}

const ResourceRangeRewardDescription* RewardsDescription::FindResourceRangeReward(int resourceId) const {
    return FindByResource<ResourceRangeRewardDescription>(rewards, resourceId);
}

std::string RewardsDescription::Problem() const {
    std::string problems;
    // Null entries count as having no problem, and the separator is added only between two texts,
    // not at either end.
    for (const auto& entry : rewards) {
        const std::string problem = entry ? entry->Problem() : std::string();
        if (problem.empty())
            continue;
        if (!problems.empty())
            problems += "; ";
        problems += problem;
    }
    return problems;
}
